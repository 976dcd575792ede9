#include "pathfinding/PathFinder.h"

#include "support/ListAstar.h"
#include "support/MapGrid.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<GridCell> cellsOf(const std::vector<PathNode>& path)
{
    std::vector<GridCell> cells;
    for (const PathNode& node : path)
        cells.push_back({node.row, node.col});
    return cells;
}

// Checks that the route leads step by step from the start to the goal over free cells without cutting a corner.
void expectValidRoute(const MapGrid& grid, const std::vector<PathNode>& path, GridCell start, GridCell goal)
{
    ASSERT_FALSE(path.empty());
    EXPECT_EQ((GridCell{path.front().row, path.front().col}), goal);
    GridCell previous = start;
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        const int dr = it->row - previous.row;
        const int dc = it->col - previous.col;
        ASSERT_TRUE(std::abs(dr) <= 1 && std::abs(dc) <= 1 && (dr != 0 || dc != 0)) << "jump to " << it->row;
        EXPECT_FALSE(grid.blocked(it->row, it->col));
        if (dr != 0 && dc != 0) {
            EXPECT_FALSE(grid.blocked(previous.row + dr, previous.col));
            EXPECT_FALSE(grid.blocked(previous.row, previous.col + dc));
        }
        previous = {it->row, it->col};
    }
}

TEST(PathFinder, StartEqualToGoalIsARouteOfThatCell)
{
    const MapGrid grid({"...", ".#.", "..."});
    PathFinder finder;
    finder.setGrid(grid.rows, grid.cols, grid.bytes.data());
    ASSERT_TRUE(finder.findPath(0, 2, 0, 2));
    ASSERT_EQ(finder.path.size(), 1u);
    EXPECT_EQ(finder.path[0].row, 0);
    EXPECT_EQ(finder.path[0].col, 2);
    EXPECT_EQ(finder.path[0].g, 0);

    // The start is never tested against the grid, so a blocked start equal to the goal is found too.
    finder.reset();
    EXPECT_TRUE(finder.findPath(1, 1, 1, 1));
    EXPECT_EQ(finder.path.size(), 1u);
}

TEST(PathFinder, StraightNeighbourRouteHoldsOnlyTheGoal)
{
    const MapGrid grid({"...", "...", "..."});
    PathFinder finder;
    finder.setGrid(grid.rows, grid.cols, grid.bytes.data());
    ASSERT_TRUE(finder.findPath(1, 1, 1, 2));
    ASSERT_EQ(finder.path.size(), 1u);
    EXPECT_EQ((GridCell{finder.path[0].row, finder.path[0].col}), (GridCell{1, 2}));
    EXPECT_EQ(finder.path[0].g, 10);
    EXPECT_EQ(finder.path[0].parentRow, 1);
    EXPECT_EQ(finder.path[0].parentCol, 1);
}

TEST(PathFinder, NoDiagonalSqueezeBetweenTwoBlockedCells)
{
    // Rows 0 to 3 from the bottom line up; (2, 1) and (1, 2) block the diagonal from (1, 1) to (2, 2).
    const MapGrid grid({"....", ".#..", "..#.", "...."});
    PathFinder finder;
    finder.setGrid(grid.rows, grid.cols, grid.bytes.data());
    ASSERT_TRUE(finder.findPath(1, 1, 2, 2));
    EXPECT_GT(finder.path.size(), 1u);
    expectValidRoute(grid, finder.path, {1, 1}, {2, 2});

    // Without a way around the two cells are not connected.
    const MapGrid closed({".#", "#."});
    finder.setGrid(closed.rows, closed.cols, closed.bytes.data());
    finder.reset();
    EXPECT_FALSE(finder.findPath(0, 1, 1, 0));
    EXPECT_TRUE(finder.path.empty());
}

TEST(PathFinder, BlockedOrEnclosedGoalIsNotFound)
{
    const MapGrid grid({".....", ".###.", ".#.#.", ".###.", "....."});
    PathFinder finder;
    finder.setGrid(grid.rows, grid.cols, grid.bytes.data());
    EXPECT_FALSE(finder.findPath(0, 0, 1, 1)); // blocked
    EXPECT_TRUE(finder.path.empty());
    finder.reset();
    EXPECT_FALSE(finder.findPath(0, 0, 2, 2)); // enclosed
    EXPECT_TRUE(finder.path.empty());
}

TEST(PathFinder, EqualTotalsExpandTheNodeOpenedLast)
{
    // From (0, 1) to (2, 1) around the blocked centre: both sides cost the same. (0, 2) is opened after
    // (0, 0), so the route runs along column 2.
    const MapGrid grid({"...", ".#.", "..."});
    PathFinder finder;
    finder.setGrid(grid.rows, grid.cols, grid.bytes.data());
    ASSERT_TRUE(finder.findPath(0, 1, 2, 1));
    const std::vector<GridCell> expected{{2, 1}, {2, 2}, {1, 2}, {0, 2}};
    EXPECT_EQ(cellsOf(finder.path), expected);
}

TEST(PathFinder, MatchesTheListSearchForEveryStartAndGoalOfASmallMap)
{
    // Covers nodes whose cost drops while open: they keep their creation order for the tie rule.
    const MapGrid grid({"......", ".#..#.", "...#..", "#.....", "..#..."});
    PathFinder finder;
    ListAstar reference;
    finder.setGrid(grid.rows, grid.cols, grid.bytes.data());
    reference.setGrid(grid.rows, grid.cols, grid.bytes.data());
    for (int sr = 0; sr < grid.rows; ++sr)
        for (int sc = 0; sc < grid.cols; ++sc)
            for (int gr = 0; gr < grid.rows; ++gr)
                for (int gc = 0; gc < grid.cols; ++gc) {
                    finder.reset();
                    const bool found = finder.findPath(sr, sc, gr, gc);
                    ASSERT_EQ(found, reference.findPath(sr, sc, gr, gc));
                    ASSERT_EQ(cellsOf(finder.path), cellsOf(reference.path))
                        << "from " << GridCell{sr, sc} << " to " << GridCell{gr, gc};
                }
}

TEST(PathFinder, SearchingAgainAfterResetGivesTheSameRoute)
{
    const MapGrid grid({"........", ".######.", "......#.", "####.##.", "........"});
    PathFinder finder;
    finder.setGrid(grid.rows, grid.cols, grid.bytes.data());
    ASSERT_TRUE(finder.findPath(0, 0, 4, 0));
    const std::vector<GridCell> first = cellsOf(finder.path);
    expectValidRoute(grid, finder.path, {0, 0}, {4, 0});

    finder.reset();
    EXPECT_TRUE(finder.path.empty());
    ASSERT_FALSE(finder.findPath(0, 0, 1, 0)); // a failed search in between
    finder.reset();
    ASSERT_TRUE(finder.findPath(0, 0, 4, 0));
    EXPECT_EQ(cellsOf(finder.path), first);
}

TEST(PathFinder, WithoutGridOrOutsideItNothingIsFound)
{
    PathFinder fresh;
    EXPECT_EQ(fresh.rows, 20);
    EXPECT_EQ(fresh.cols, 20);
    EXPECT_FALSE(fresh.findPath(0, 0, 0, 0));
    EXPECT_FALSE(fresh.findPath(0, 0, 3, 3));
    EXPECT_TRUE(fresh.path.empty());

    const MapGrid grid({"...", "...", "..."});
    PathFinder finder;
    finder.setGrid(grid.rows, grid.cols, grid.bytes.data());
    struct Case {
        int sr, sc, gr, gc;
    };
    for (const Case c : {Case{-1, 0, 1, 1}, Case{0, 3, 1, 1}, Case{1, 1, 3, 0}, Case{1, 1, 0, -1}, Case{5, 5, 5, 5}}) {
        finder.reset();
        EXPECT_FALSE(finder.findPath(c.sr, c.sc, c.gr, c.gc)) << c.sr << "," << c.sc << " " << c.gr << "," << c.gc;
        EXPECT_TRUE(finder.path.empty());
    }

    finder.setGrid(0, 5, grid.bytes.data());
    EXPECT_FALSE(finder.findPath(0, 0, 0, 0));
    finder.setGrid(3, 3, nullptr);
    EXPECT_FALSE(finder.findPath(0, 0, 1, 1));
}

TEST(PathFinder, GridBytesAreMapLinesFromTheTopRow)
{
    const MapGrid grid({"#..", "...", ".#."}); // line 0 is row 2
    PathFinder finder;
    finder.setGrid(grid.rows, grid.cols, grid.bytes.data());
    EXPECT_TRUE(finder.isBlocked(2, 0));
    EXPECT_TRUE(finder.isBlocked(0, 1));
    EXPECT_FALSE(finder.isBlocked(0, 0));
    EXPECT_FALSE(finder.isBlocked(2, 2));
    EXPECT_TRUE(finder.isBlocked(3, 0));
}

// Random grids of many sizes with obstacles: the heap search must give exactly the list search's results,
// every field of every node, also when the goal is blocked or walled off.
TEST(PathFinder, MatchesTheListSearchOnRandomGrids)
{
    std::mt19937 random(20240611u);
    PathFinder finder; // one object for all grids: its buffers are reused and resized
    ListAstar reference;
    int found = 0;
    int missed = 0;
    for (int round = 0; round < 300; ++round) {
        const bool full = round % 50 == 0;
        const int rows = full ? 100 : 1 + static_cast<int>(random() % 60);
        const int cols = full ? 100 : 1 + static_cast<int>(random() % 60);
        const unsigned density = random() % 45; // percent of blocked cells
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(rows * cols));
        for (auto& b : bytes)
            b = random() % 100 < density ? 1 : 0;
        finder.setGrid(rows, cols, bytes.data());
        reference.setGrid(rows, cols, bytes.data());
        for (int search = 0; search < 3; ++search) {
            const int sr = static_cast<int>(random() % rows);
            const int sc = static_cast<int>(random() % cols);
            const int gr = static_cast<int>(random() % rows);
            const int gc = static_cast<int>(random() % cols);
            finder.reset();
            const bool fast = finder.findPath(sr, sc, gr, gc);
            const bool plain = reference.findPath(sr, sc, gr, gc);
            ASSERT_EQ(fast, plain) << "round " << round << " search " << search;
            ASSERT_EQ(finder.path.size(), reference.path.size()) << "round " << round;
            for (std::size_t i = 0; i < finder.path.size(); ++i) {
                const PathNode& a = finder.path[i];
                const PathNode& b = reference.path[i];
                ASSERT_TRUE(a.row == b.row && a.col == b.col && a.g == b.g && a.h == b.h &&
                            a.parentRow == b.parentRow && a.parentCol == b.parentCol)
                    << "round " << round << " node " << i;
            }
            (fast ? found : missed) += 1;
        }
    }
    // Both outcomes must have been exercised for the comparison to mean something.
    EXPECT_GT(found, 100);
    EXPECT_GT(missed, 50);
}

} // namespace
