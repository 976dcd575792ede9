#pragma once

#include "pathfinding/PathNode.h"

#include <cstdint>
#include <memory>
#include <vector>

// Grid A* with eight-way steps, no corner cutting and closed cells never reopened.
// The next node is the open one with the lowest g + h; among equal totals the one opened last.
// The route is the goal first; its last entry is the first step after the start.
class PathFinder {
public:
    PathFinder();
    ~PathFinder();
    PathFinder(const PathFinder&) = delete;
    PathFinder& operator=(const PathFinder&) = delete;

    // Copies the level grid (rows * cols bytes, non-zero blocked, line order) into the walk grid.
    // A null grid or a size below 1 leaves no walk grid, as before the first call.
    void setGrid(int rows, int cols, const std::uint8_t* levelGrid);
    // Forgets the last search's nodes and route; the node storage is kept for the next search.
    void reset();
    // True when a route exists; it is then in `path`. False leaves `path` empty.
    // Start equal to goal gives a route of that one cell, blocked or not (the start is never tested).
    // Without a walk grid, or with the start or the goal outside it, the result is false.
    // Each search starts afresh, so a missing reset() changes nothing.
    bool findPath(int startRow, int startCol, int goalRow, int goalCol);

    // True when the walk grid exists and holds the cell.
    bool isInside(int row, int col) const;
    // Blocked cells and cells outside the walk grid.
    bool isBlocked(int row, int col) const;

    std::int32_t rows = 20;
    std::int32_t cols = 20;
    std::vector<PathNode> path;
    std::int32_t startRow = 0;
    std::int32_t startCol = 0;
    std::int32_t goalRow = 0;
    std::int32_t goalCol = 0;

private:
    struct SearchState;
    // Walks the parents back from the goal node to the cell after the start.
    void buildPath(std::int32_t goalNode);

    std::vector<std::uint8_t> walkGrid; // rows * cols, [row * cols + col], 1 = blocked
    std::unique_ptr<SearchState> search; // reusable node pool, open heap and per-cell lookups
};
