/*
 * Searches a grid with A* over eight neighbours, a straight step costing 10 and a diagonal one 14.
 * setGrid() has to come before findPath(), which moves nodes from openList to closedList until the
 * goal is chosen and then follows parent coordinates back through closedList to fill path.
 */
#include "ListAstar.h"

#include <cstdlib>

void ListAstar::setGrid(int newRows, int newCols, const std::uint8_t* levelGrid)
{
    rows = newRows;
    cols = newCols;
    walkGrid.assign(rows, std::vector<bool>(cols, false));
    // The first map line becomes the highest row: with 3 rows and 4 columns, byte 0 goes to
    // walkGrid[2][0] and byte 5 to walkGrid[1][1].
    for (int i = 0; i < rows * cols; ++i)
        walkGrid[rows - 1 - i / cols][i % cols] = levelGrid[i] != 0;
}

bool ListAstar::blocked(int row, int col) const
{
    return walkGrid[row][col];
}

bool ListAstar::inList(const std::vector<std::unique_ptr<PathNode>>& list, int row, int col) const
{
    for (const auto& node : list)
        if (node->row == row && node->col == col)
            return true;
    return false;
}

bool ListAstar::findPath(int startRow, int startCol, int goalRow, int goalCol)
{
    openList.clear();
    closedList.clear();
    path.clear();
    // Ten for each row and column apart: from (0, 0) to (2, 3) the estimate is 50.
    auto estimate = [&](int row, int col) { return 10 * (std::abs(row - goalRow) + std::abs(col - goalCol)); };

    auto start = std::make_unique<PathNode>();
    *start = PathNode{startRow, startCol, 0, estimate(startRow, startCol), startRow, startCol};
    // The start node is its own parent, so the walk back also ends when start and goal are the
    // same cell; path then holds that one node.
    openList.push_back(std::move(start));

    static const int neighbours[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {1, -1}, {1, 0}, {1, 1}, {0, -1}, {0, 1}};
    while (!openList.empty()) {
        int best = 100000000;
        std::size_t chosen = 0;
        for (std::size_t i = 0; i < openList.size(); ++i) {
            // With "<=" the node furthest back in the list wins among equal totals, so this
            // comparison and the order of neighbours both shape the path.
            if (openList[i]->g + openList[i]->h <= best) {
                best = openList[i]->g + openList[i]->h;
                chosen = i;
            }
        }
        closedList.push_back(std::move(openList[chosen]));
        openList.erase(openList.begin() + static_cast<std::ptrdiff_t>(chosen));
        const PathNode current = *closedList.back();

        if (current.row == goalRow && current.col == goalCol) {
            PathNode walker = current;
            for (;;) {
                // The path runs from the goal backwards and leaves out the start, because the test
                // for the start comes after the step to the parent.
                path.push_back(walker);
                for (const auto& node : closedList) {
                    if (node->row == walker.parentRow && node->col == walker.parentCol) {
                        walker = *node;
                        break;
                    }
                }
                if (walker.row == startRow && walker.col == startCol)
                    return true;
            }
        }

        for (const auto& n : neighbours) {
            const int row = current.row + n[0];
            const int col = current.col + n[1];
            if (row < 0 || row > rows - 1 || col < 0 || col > cols - 1)
                continue;
            const bool diagonal = n[0] != 0 && n[1] != 0;
            // A diagonal step needs both cells beside it free: (2, 2) to (3, 3) requires (3, 2)
            // and (2, 3). The bounds test above must come first, as blocked() indexes the grid
            // directly.
            if (diagonal && (blocked(row, current.col) || blocked(current.row, col)))
                continue;
            if (blocked(row, col) || (row == startRow && col == startCol) || inList(closedList, row, col))
                continue;
            const int g = current.g + (diagonal ? 14 : 10);
            bool known = false;
            for (auto& node : openList) {
                if (node->row == row && node->col == col) {
                    known = true;
                    // Only a strictly cheaper route replaces the parent; on a tie the first one
                    // found stays.
                    if (g < node->g) {
                        node->g = g;
                        node->h = estimate(row, col);
                        node->parentRow = current.row;
                        node->parentCol = current.col;
                    }
                    break;
                }
            }
            if (!known) {
                auto node = std::make_unique<PathNode>();
                *node = PathNode{row, col, g, estimate(row, col), current.row, current.col};
                openList.push_back(std::move(node));
            }
        }
    }
    return false;
}
