#pragma once

#include "grid/GridCell.h"

#include <cstdint>

// A borrowed view of a level's blocking grid: rows along x, columns along z, 100 units a cell.
// Row r is map line rows - 1 - r, so the byte of cell (r, k) is at (rows - 1 - r) * cols + k.
class GridView {
public:
    GridView() = default;
    GridView(const std::uint8_t* cells, int rows, int cols) : cells(cells), rows(rows), cols(cols) {}

    // The cell whose square 100r - 50 <= x <= 100r + 50, 100k - 50 <= z <= 100k + 50 holds the point;
    // on a shared border the cell with the larger index. False when the point lies in no cell.
    bool locate(float x, float z, GridCell& cell) const;
    // True for a blocked cell; cells outside the grid count as blocked.
    bool isBlocked(int row, int col) const;
    // The blocked test of the cell that holds the point; a point in no cell counts as blocked.
    bool blockedAt(float x, float z) const;

    const std::uint8_t* cells = nullptr;
    int rows = 0;
    int cols = 0;
};
