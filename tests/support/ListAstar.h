#pragma once

#include "pathfinding/PathNode.h"

#include <cstdint>
#include <memory>
#include <vector>

// The straightforward list A*: open and closed lists of separately allocated nodes, scanned linearly
// for the selection, for membership and for the parents. Slow (quadratic in the cells reached) but
// plain enough to read against the rules; the tests compare PathFinder with it and the benchmark
// measures PathFinder against it.
class ListAstar {
public:
    // Same grid layout as PathFinder::setGrid: rows * cols bytes in map-line order, non-zero blocked.
    void setGrid(int rows, int cols, const std::uint8_t* levelGrid);
    // Start and goal must lie inside the grid.
    bool findPath(int startRow, int startCol, int goalRow, int goalCol);

    std::vector<PathNode> path;

private:
    bool blocked(int row, int col) const;
    bool inList(const std::vector<std::unique_ptr<PathNode>>& list, int row, int col) const;

    int rows = 0;
    int cols = 0;
    std::vector<std::vector<bool>> walkGrid; // [row][col], true = blocked
    std::vector<std::unique_ptr<PathNode>> openList;
    std::vector<std::unique_ptr<PathNode>> closedList;
};
