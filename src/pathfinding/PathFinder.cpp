#include "pathfinding/PathFinder.h"

// Placeholder: the search lands with the monster work.
struct PathFinder::SearchState {};
PathFinder::PathFinder() = default;
PathFinder::~PathFinder() = default;
void PathFinder::setGrid(int, int, const std::uint8_t*) {}
void PathFinder::reset() { path.clear(); }
bool PathFinder::findPath(int, int, int, int) { return false; }
bool PathFinder::isBlocked(int, int) const { return true; }
