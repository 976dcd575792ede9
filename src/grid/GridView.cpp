#include "grid/GridView.h"

#include <cmath>

namespace {

// The largest index n in [0, count) with 100n - 50 <= v <= 100n + 50, or -1.
// Candidates around the rounded quotient are tested with the exact bounds, largest first, so that a
// value on a shared border goes to the larger index as a full scan with "later match wins" would.
int largestCellHolding(float v, int count)
{
    if (!(v == v))
        return -1;
    const double estimate = std::floor((static_cast<double>(v) + 50.0) / 100.0);
    if (estimate < -1.0 || estimate > static_cast<double>(count))
        return -1;
    const int base = static_cast<int>(estimate);
    for (int n = base + 1; n >= base - 1; --n) {
        if (n < 0 || n >= count)
            continue;
        if (static_cast<float>(100 * n - 50) <= v && v <= static_cast<float>(100 * n + 50))
            return n;
    }
    return -1;
}

} // namespace

bool GridView::locate(float x, float z, GridCell& cell) const
{
    const int row = largestCellHolding(x, rows);
    const int col = largestCellHolding(z, cols);
    if (row < 0 || col < 0)
        return false;
    cell = GridCell{row, col};
    return true;
}

bool GridView::isBlocked(int row, int col) const
{
    if (cells == nullptr || row < 0 || row >= rows || col < 0 || col >= cols)
        return true;
    return cells[(rows - 1 - row) * cols + col] != 0;
}

bool GridView::blockedAt(float x, float z) const
{
    GridCell cell;
    return !locate(x, z, cell) || isBlocked(cell.row, cell.col);
}
