#include "pathfinding/PathFinder.h"

#include <cstdlib>

// The open set is a binary heap ordered by g + h, and among equal totals by the later creation first.
// Nodes are created in pool order, so a node's pool index is its creation stamp; a node whose cost
// drops keeps that stamp, which is what "keeps its place" means for the tie rule. Per-cell lookups
// carry the number of the search that wrote them, so nothing is cleared between searches. The heap
// entries carry their sort key, total and inverted stamp packed into one integer, for locality.
struct PathFinder::SearchState {
    struct Node {
        PathNode cell;
        std::int32_t heapIndex = -1; // position in `open`, -1 once closed
        bool closed = false;
    };

    struct Entry {
        std::uint64_t key; // smaller first: g + h in the high half, the inverted creation stamp below
        std::int32_t node;
    };

    std::vector<Node> pool;              // every node of this search, in creation order
    std::vector<Entry> open;             // binary heap, the next node to expand at the front
    std::vector<std::int32_t> cellNode;  // per cell: pool index of its node, valid when the stamp matches
    std::vector<std::uint32_t> cellStamp;
    std::uint32_t stamp = 0;

    void prepare(std::size_t cellCount)
    {
        if (cellNode.size() != cellCount) {
            cellNode.assign(cellCount, -1);
            cellStamp.assign(cellCount, 0);
            stamp = 0;
            pool.reserve(cellCount);
            open.reserve(cellCount);
        }
        pool.clear();
        open.clear();
        if (++stamp == 0) { // wrapped: old stamps could match again
            cellStamp.assign(cellCount, 0);
            stamp = 1;
        }
    }

    // The node of a cell in this search, or -1.
    std::int32_t nodeAt(std::size_t cell) const { return cellStamp[cell] == stamp ? cellNode[cell] : -1; }

    // A later node (higher index) sorts first among equal totals; totals are never negative.
    static std::uint64_t keyOf(const PathNode& n, std::int32_t index)
    {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(n.g + n.h)) << 32) |
               static_cast<std::uint32_t>(~static_cast<std::uint32_t>(index));
    }

    void place(std::size_t at, const Entry& entry)
    {
        open[at] = entry;
        pool[entry.node].heapIndex = static_cast<std::int32_t>(at);
    }

    void siftUp(std::size_t at)
    {
        const Entry entry = open[at];
        while (at > 0) {
            const std::size_t parent = (at - 1) / 2;
            if (!(entry.key < open[parent].key))
                break;
            place(at, open[parent]);
            at = parent;
        }
        place(at, entry);
    }

    void siftDown(std::size_t at)
    {
        const Entry entry = open[at];
        const std::size_t size = open.size();
        for (;;) {
            std::size_t child = 2 * at + 1;
            if (child >= size)
                break;
            if (child + 1 < size && open[child + 1].key < open[child].key)
                ++child;
            if (!(open[child].key < entry.key))
                break;
            place(at, open[child]);
            at = child;
        }
        place(at, entry);
    }

    void create(std::size_t cell, const PathNode& value)
    {
        const auto index = static_cast<std::int32_t>(pool.size());
        pool.push_back(Node{value, -1, false});
        cellNode[cell] = index;
        cellStamp[cell] = stamp;
        open.push_back(Entry{keyOf(value, index), index});
        siftUp(open.size() - 1);
    }

    // The node's cost dropped: its key shrinks and it rises in the heap, keeping its stamp.
    void improve(std::int32_t index)
    {
        const auto at = static_cast<std::size_t>(pool[index].heapIndex);
        open[at].key = keyOf(pool[index].cell, index);
        siftUp(at);
    }

    std::int32_t popBest()
    {
        const std::int32_t best = open.front().node;
        const Entry last = open.back();
        open.pop_back();
        if (!open.empty()) {
            place(0, last);
            siftDown(0);
        }
        pool[best].heapIndex = -1;
        pool[best].closed = true;
        return best;
    }
};

namespace {

constexpr std::int32_t StraightCost = 10;
constexpr std::int32_t DiagonalCost = 14;

struct Step {
    int dRow;
    int dCol;
};
// The fixed expansion order; it decides between routes of equal cost.
constexpr Step Neighbours[8] = {{-1, -1}, {-1, 0}, {-1, 1}, {1, -1}, {1, 0}, {1, 1}, {0, -1}, {0, 1}};

std::int32_t estimate(int row, int col, int goalRow, int goalCol)
{
    return 10 * (std::abs(row - goalRow) + std::abs(col - goalCol));
}

} // namespace

PathFinder::PathFinder() : search(std::make_unique<SearchState>()) {}

PathFinder::~PathFinder() = default;

void PathFinder::setGrid(int newRows, int newCols, const std::uint8_t* levelGrid)
{
    if (newRows <= 0 || newCols <= 0 || levelGrid == nullptr) {
        rows = newRows > 0 ? newRows : 0;
        cols = newCols > 0 ? newCols : 0;
        walkGrid.clear();
        return;
    }
    rows = newRows;
    cols = newCols;
    const std::size_t cellCount = static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
    walkGrid.assign(cellCount, 0);
    // Level byte i lies on map line i / cols, and line l is row rows - 1 - l.
    for (std::size_t i = 0; i < cellCount; ++i) {
        const std::size_t row = static_cast<std::size_t>(rows) - 1 - i / static_cast<std::size_t>(cols);
        const std::size_t col = i % static_cast<std::size_t>(cols);
        walkGrid[row * static_cast<std::size_t>(cols) + col] = levelGrid[i] != 0 ? 1 : 0;
    }
}

void PathFinder::reset()
{
    search->pool.clear();
    search->open.clear();
    path.clear();
}

bool PathFinder::isInside(int row, int col) const
{
    return !walkGrid.empty() && row >= 0 && row < rows && col >= 0 && col < cols;
}

bool PathFinder::isBlocked(int row, int col) const
{
    if (!isInside(row, col))
        return true;
    return walkGrid[static_cast<std::size_t>(row) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(col)] != 0;
}

bool PathFinder::findPath(int fromRow, int fromCol, int toRow, int toCol)
{
    startRow = fromRow;
    startCol = fromCol;
    goalRow = toRow;
    goalCol = toCol;
    path.clear();
    if (!isInside(startRow, startCol) || !isInside(goalRow, goalCol))
        return false;

    SearchState& s = *search;
    s.prepare(walkGrid.size());
    const auto cellIndex = [this](int row, int col) {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(col);
    };

    // The start cell is not tested against the grid: a search from a blocked cell proceeds normally.
    s.create(cellIndex(startRow, startCol),
             PathNode{startRow, startCol, 0, estimate(startRow, startCol, goalRow, goalCol), startRow, startCol});

    // Every cell tested below lies inside the grid, so the walk grid is read directly.
    const std::uint8_t* blocked = walkGrid.data();
    while (!s.open.empty()) {
        const std::int32_t current = s.popBest();
        const PathNode node = s.pool[current].cell;
        if (node.row == goalRow && node.col == goalCol) {
            buildPath(current);
            return true;
        }
        for (const Step& step : Neighbours) {
            const int row = node.row + step.dRow;
            const int col = node.col + step.dCol;
            if (row < 0 || row >= rows || col < 0 || col >= cols)
                continue;
            const bool diagonal = step.dRow != 0 && step.dCol != 0;
            if (diagonal && (blocked[cellIndex(row, node.col)] != 0 || blocked[cellIndex(node.row, col)] != 0))
                continue;
            const std::size_t cell = cellIndex(row, col);
            if (blocked[cell] != 0 || (row == startRow && col == startCol))
                continue;
            const std::int32_t existing = s.nodeAt(cell);
            if (existing >= 0 && s.pool[existing].closed)
                continue;
            const std::int32_t g = node.g + (diagonal ? DiagonalCost : StraightCost);
            if (existing >= 0) {
                PathNode& known = s.pool[existing].cell;
                if (g < known.g) {
                    known.g = g;
                    known.parentRow = node.row;
                    known.parentCol = node.col;
                    s.improve(existing);
                }
                continue;
            }
            s.create(cell, PathNode{row, col, g, estimate(row, col, goalRow, goalCol), node.row, node.col});
        }
    }
    return false;
}

void PathFinder::buildPath(std::int32_t goalNode)
{
    const SearchState& s = *search;
    std::int32_t current = goalNode;
    for (;;) {
        const PathNode& node = s.pool[current].cell;
        path.push_back(node);
        current = s.nodeAt(static_cast<std::size_t>(node.parentRow) * static_cast<std::size_t>(cols) +
                           static_cast<std::size_t>(node.parentCol));
        const PathNode& parent = s.pool[current].cell;
        if (parent.row == startRow && parent.col == startCol)
            return;
    }
}
