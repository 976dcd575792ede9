/*
 * Lays out the same header and rows in two ways: padded columns for a terminal, or Markdown. The
 * terminal form needs two passes, one to find the column widths and one to write the lines. Both
 * take a column's alignment from the same bounds-checked lookup.
 */
#include "results/TextTable.h"

#include <algorithm>
#include <cstdio>

namespace {

bool rightAt(const std::vector<bool>& right, std::size_t column)
{
    // The size is tested first, so a short alignment list is not read past its end.
    return column < right.size() && right[column];
}

std::string escapedPipes(const std::string& cell)
{
    std::string out;
    for (char c : cell)
        out += c == '|' ? std::string("\\|") : std::string(1, c);
    return out;
}

} // namespace

std::string TextTable::number(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string TextTable::text(const std::string& indent) const
{
    std::vector<std::size_t> widths(header.size(), 0);
    // The header sets the number of columns; a row that is too short adds nothing to the width of
    // those it lacks.
    for (std::size_t c = 0; c < header.size(); ++c) {
        widths[c] = header[c].size();
        for (const auto& row : rows)
            widths[c] = std::max(widths[c], c < row.size() ? row[c].size() : 0);
    }
    const auto line = [&](const std::vector<std::string>& cells) {
        std::string out = indent;
        for (std::size_t c = 0; c < header.size(); ++c) {
            const std::string cell = c < cells.size() ? cells[c] : "";
            // The width is the largest size in the column, header included, so this subtraction
            // cannot wrap below zero.
            const std::string pad(widths[c] - cell.size(), ' ');
            out += (c == 0 ? "" : "  ") + (rightAt(rightAligned, c) ? pad + cell : cell + pad);
        }
        // A left-aligned last column would otherwise leave its padding at the line's end.
        while (!out.empty() && out.back() == ' ')
            out.pop_back();
        return out + "\n";
    };
    std::string out = line(header);
    for (const auto& row : rows)
        out += line(row);
    return out;
}

std::string TextTable::markdown() const
{
    std::string out = "|";
    for (const std::string& cell : header)
        out += " " + escapedPipes(cell) + " |";
    out += "\n|";
    // The separator row carries the alignment: "---:" puts a column to the right.
    for (std::size_t c = 0; c < header.size(); ++c)
        out += rightAt(rightAligned, c) ? "---:|" : "---|";
    out += "\n";
    for (const auto& row : rows) {
        out += "|";
        for (const std::string& cell : row)
            out += " " + escapedPipes(cell) + " |";
        out += "\n";
    }
    return out;
}
