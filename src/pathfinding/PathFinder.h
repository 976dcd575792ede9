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
    void setGrid(int rows, int cols, const std::uint8_t* levelGrid);
    // Forgets the last search's nodes and route.
    void reset();
    // True when a route exists; it is then in `path`. False leaves `path` empty.
    bool findPath(int startRow, int startCol, int goalRow, int goalCol);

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
    std::vector<std::uint8_t> walkGrid; // rows * cols, [row * cols + col], 1 = blocked
    std::unique_ptr<SearchState> search; // reusable node pool, open heap and per-cell lookups
};
