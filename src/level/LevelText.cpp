#include "level/LevelText.h"

#include "level/Level.h"

namespace {

bool readSize(std::istream& in, int& value)
{
    return static_cast<bool>(in >> value) && value >= 0 && value <= Level::MaxSize;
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

bool LevelText::parse(std::istream& in)
{
    if (!readSize(in, width) || !readSize(in, height))
        return false;
    int count = 0;
    if (!(in >> count) || static_cast<unsigned>(count) > static_cast<unsigned>(Level::MaxLegend))
        return false;
    legend.resize(static_cast<std::size_t>(count));
    for (LegendEntry& entry : legend) {
        if (!readLegendEntry(in, entry))
            return false;
    }
    if (readMapLines(in, mapText) != height + 1)
        return false;
    // Cells are taken from the joined text; a text too short for width x height has cells that do not exist.
    return mapText.size() >= static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}
