#pragma once

#include <string>
#include <vector>

// A table of text cells for the terminal (columns padded to their widest cell) or as a Markdown pipe table.
struct TextTable {
    std::vector<std::string> header;
    std::vector<bool> rightAligned; // per column, for numbers; a column beyond its end is left-aligned
    std::vector<std::vector<std::string>> rows; // each as long as the header

    bool empty() const { return rows.empty(); }
    // A cell of a number with so many decimals: "5.15".
    static std::string number(double value, int decimals);
    // Each line starts with `indent`; trailing blanks are cut.
    std::string text(const std::string& indent) const;
    // A pipe in a cell is escaped so that it stays in its cell.
    std::string markdown() const;
};
