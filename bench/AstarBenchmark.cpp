// The grid A* of the monsters against the plain list search, on full-size 100 x 100 levels.
#include "pathfinding/PathFinder.h"
#include "support/ListAstar.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <utility>
#include <vector>

namespace {

constexpr int Size = 100;

// In the grids built here a 0 byte is open floor and a 1 byte is a wall. Bytes are placed through
// cellIndex, while start and goal stay plain rows and columns.
struct Scenario {
    const char* name;
    std::vector<std::uint8_t> grid; // level bytes, map-line order
    int startRow, startCol, goalRow, goalCol;
};

// Turns the rows around, since row 0 is the last line of the grid: (0, 0) is byte 9900, (99, 0) is
// byte 0 and (99, 99) is byte 99. Nothing checks the range, so row and column must lie in 0 .. 99.
std::size_t cellIndex(int row, int col)
{
    return static_cast<std::size_t>((Size - 1 - row) * Size + col);
}

// No obstacles: corner to corner.
Scenario openField()
{
    return {"open", std::vector<std::uint8_t>(Size * Size, 0), 0, 0, Size - 1, Size - 1};
}

// A perfect maze carved by a seeded depth-first walk over the odd cells.
Scenario maze()
{
    std::vector<std::uint8_t> grid(Size * Size, 1);
    // The fixed seed, with a plain remainder below instead of a library distribution, carves the
    // same maze in each run, so that timings of different builds can be compared.
    std::mt19937 random(7u);
    const int cells = (Size - 1) / 2; // maze cells at odd coordinates 1 .. 97
    std::vector<std::pair<int, int>> stack{{0, 0}};
    std::vector<bool> seen(static_cast<std::size_t>(cells * cells), false);
    seen[0] = true;
    grid[cellIndex(1, 1)] = 0;
    // The stack holds the way back to the first cell. A cell is marked as it is pushed, so each of
    // the 49 x 49 cells goes on once and the loop ends. A wall is opened only towards an unseen
    // cell, so a single route joins two cells.
    while (!stack.empty()) {
        const auto [r, c] = stack.back();
        std::vector<std::pair<int, int>> next;
        for (const auto& [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
            const int nr = r + dr;
            const int nc = c + dc;
            if (nr >= 0 && nr < cells && nc >= 0 && nc < cells && !seen[static_cast<std::size_t>(nr * cells + nc)])
                next.emplace_back(nr, nc);
        }
        if (next.empty()) {
            stack.pop_back();
            continue;
        }
        const auto [nr, nc] = next[random() % next.size()];
        seen[static_cast<std::size_t>(nr * cells + nc)] = true;
        grid[cellIndex(2 * nr + 1, 2 * nc + 1)] = 0;
        // Neighbouring cells stand two squares apart and the sum is their midpoint: cells (0, 0)
        // and (0, 1) are squares (1, 1) and (1, 3), joined through (1, 2).
        grid[cellIndex(r + nr + 1, c + nc + 1)] = 0; // the wall between the two cells
        stack.emplace_back(nr, nc);
    }
    return {"maze", std::move(grid), 1, 1, 2 * cells - 1, 2 * cells - 1};
}

// An open field whose goal corner is walled off: every other cell is expanded before the search gives up.
Scenario unreachable()
{
    Scenario s{"unreachable", std::vector<std::uint8_t>(Size * Size, 0), 0, 0, Size - 1, Size - 1};
    // The diagonal neighbour is closed as well, so the corner stays cut off even from a diagonal
    // step.
    s.grid[cellIndex(Size - 2, Size - 1)] = 1;
    s.grid[cellIndex(Size - 1, Size - 2)] = 1;
    s.grid[cellIndex(Size - 2, Size - 2)] = 1;
    return s;
}

// Built on the first call and kept until the program ends, so the grid pointers given to the
// searches stay valid. The benchmarks pick a scenario by its index here, so the order must not
// change alone.
const std::vector<Scenario>& scenarios()
{
    static const std::vector<Scenario> all{openField(), maze(), unreachable()};
    return all;
}

// Costs and parents have to match besides the cells, so two routes of equal length that break a
// tie differently count as a disagreement.
bool samePath(const std::vector<PathNode>& a, const std::vector<PathNode>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].row != b[i].row || a[i].col != b[i].col || a[i].g != b[i].g || a[i].parentRow != b[i].parentRow ||
            a[i].parentCol != b[i].parentCol)
            return false;
    return true;
}

// Both searches must agree before their speed is worth comparing.
bool searchesAgree()
{
    for (const Scenario& s : scenarios()) {
        PathFinder fast;
        ListAstar list;
        fast.setGrid(Size, Size, s.grid.data());
        list.setGrid(Size, Size, s.grid.data());
        const bool fastFound = fast.findPath(s.startRow, s.startCol, s.goalRow, s.goalCol);
        const bool listFound = list.findPath(s.startRow, s.startCol, s.goalRow, s.goalCol);
        std::printf("%-12s found %-5s route of %zu cells\n", s.name, fastFound ? "yes" : "no", fast.path.size());
        if (fastFound != listFound || !samePath(fast.path, list.path)) {
            std::fprintf(stderr, "%s: the searches disagree\n", s.name);
            return false;
        }
    }
    return true;
}

void listSearch(benchmark::State& state, int scenario)
{
    const Scenario& s = scenarios()[static_cast<std::size_t>(scenario)];
    ListAstar list;
    list.setGrid(Size, Size, s.grid.data());
    for (auto _ : state)
        benchmark::DoNotOptimize(list.findPath(s.startRow, s.startCol, s.goalRow, s.goalCol));
}

void heapSearch(benchmark::State& state, int scenario)
{
    const Scenario& s = scenarios()[static_cast<std::size_t>(scenario)];
    PathFinder fast;
    fast.setGrid(Size, Size, s.grid.data());
    for (auto _ : state) {
        // The reset stands inside the timed loop, so its cost is part of the measured search.
        fast.reset();
        benchmark::DoNotOptimize(fast.findPath(s.startRow, s.startCol, s.goalRow, s.goalCol));
    }
}

BENCHMARK_CAPTURE(listSearch, open, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(heapSearch, open, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(listSearch, maze, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(heapSearch, maze, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(listSearch, unreachable, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(heapSearch, unreachable, 2)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // A disagreement ends the program before any timing, with a failing exit code.
    if (!searchesAgree())
        return 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
