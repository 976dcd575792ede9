#pragma once

#include "grid/GridCell.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// A level grid written as map lines: the first line is the highest row, '#' is blocked. The bytes are in
// the layout that PathFinder::setGrid and MonsterManager::grid take.
struct MapGrid {
    int rows = 0;
    int cols = 0;
    std::vector<std::uint8_t> bytes;

    MapGrid() = default;
    explicit MapGrid(const std::vector<std::string>& lines)
        : rows(static_cast<int>(lines.size())), cols(static_cast<int>(lines.front().size()))
    {
        for (const std::string& line : lines)
            for (char c : line)
                bytes.push_back(c == '#' ? 1 : 0);
    }
    bool blocked(int row, int col) const { return bytes[(rows - 1 - row) * cols + col] != 0; }
};

// Failure messages name cells as (row, col).
inline std::ostream& operator<<(std::ostream& out, const GridCell& c)
{
    return out << "(" << c.row << ", " << c.col << ")";
}
