#include "grid/LevelText.h"

namespace {

bool readSize(std::istream& in, int& value)
{
    return static_cast<bool>(in >> value) && value >= 0 && value <= LevelText::MaxSize;
}

bool readLegendEntry(std::istream& in, LegendEntry& entry)
{
    char kind = 0;
    if (!(in >> entry.letter) || entry.letter < 'A' || entry.letter > 'Z')
        return false;
    if (!(in >> kind >> entry.name) || entry.name.empty())
        return false;
    entry.isEnemy = kind == 'E';
    return true;
}

// The rest of the line after the legend counts as the first line, then every map line to the end.
// A CR is dropped only as the first half of a CR LF: the last line of a file without a final LF ends at
// the end of the file (getline then sets eof), so a CR there is a character of the map.
int readMapLines(std::istream& in, std::string& joined)
{
    int count = 0;
    for (std::string line; std::getline(in, line); ++count) {
        const bool endedByLf = !in.eof();
        if (endedByLf && !line.empty() && line.back() == '\r')
            line.pop_back();
        joined += line;
    }
    return count;
}

} // namespace

std::string LevelText::parse(std::istream& in)
{
    const std::string sizeRange = " is not a number from 0 to " + std::to_string(LevelText::MaxSize);
    if (!readSize(in, width))
        return "Level width" + sizeRange;
    if (!readSize(in, height))
        return "Level height" + sizeRange;
    int count = 0;
    if (!(in >> count) || static_cast<unsigned>(count) > static_cast<unsigned>(LevelText::MaxLegend))
        return "Legend count is not a number from 0 to " + std::to_string(LevelText::MaxLegend);
    legend.resize(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < legend.size(); ++i) {
        if (!readLegendEntry(in, legend[i]))
            return "Legend entry " + std::to_string(i + 1) + " of " + std::to_string(count) +
                   " is not a letter from A to Z, a kind and a name";
    }
    const int lines = readMapLines(in, mapText);
    if (lines != height + 1)
        return "Line count after the legend is " + std::to_string(lines) + ", not height + 1 = " +
               std::to_string(height + 1);
    // Cells are taken from the joined text; a text too short for width x height has cells that do not exist.
    if (mapText.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return "Map text of " + std::to_string(mapText.size()) + " characters is shorter than " +
               std::to_string(width) + " x " + std::to_string(height);
    return "";
}
