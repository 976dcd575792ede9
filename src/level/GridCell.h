#pragma once

// A cell of the level grid: row along world x, column along world z; centre (100 * row, 0, 100 * col).
struct GridCell {
    int row = 0;
    int col = 0;

    bool operator==(const GridCell& other) const { return row == other.row && col == other.col; }
    bool operator!=(const GridCell& other) const { return !(*this == other); }
};
