/*
 * Checks that the two castle levels in the data folder can be played and that the second is the
 * harder one. readCastle() parses a level file and goes once over its map, collecting letter
 * counts, the start and goal cells and the grid for the path finder; the tests then look only at
 * that result. The files are read below DUNMOR_SOURCE_DIR, so the source tree must be there when
 * the tests run.
 */
#include "grid/GridCell.h"
#include "grid/LevelText.h"
#include "pathfinding/PathFinder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>

namespace {

struct Castle {
    LevelText text;
    GridCell start;
    GridCell goal;
    std::vector<std::uint8_t> grid;
    std::map<char, int> counts;
};

Castle readCastle(int number)
{
    Castle castle;
    std::ifstream in(std::string(DUNMOR_SOURCE_DIR) + "/data/Levels/CastleLevel" + std::to_string(number) + ".txt");
    // parse() returns an empty string on success. EXPECT is used because GoogleTest's ASSERT
    // macros cannot stand in a function that returns a value.
    EXPECT_EQ(castle.text.parse(in), "");
    const LevelText& t = castle.text;
    for (int i = 0; i < t.width * t.height; ++i) {
        const char c = t.mapText[static_cast<std::size_t>(i)];
        // The text starts with the top line, but rows count from the bottom: in a map 10 wide and
        // 5 high, i = 12 is row 5 - 1 - 1 = 3, column 2.
        const GridCell cell{t.height - 1 - i / t.width, i % t.width};
        castle.counts[c] += 1;
        castle.grid.push_back(c == 'M' || c == 'U' || c == 'Z' || c == 'W' ? 1 : 0);
        if (c == 'S')
            castle.start = cell;
        if (c == 'E')
            castle.goal = cell;
    }
    return castle;
}

class CastleLevels : public testing::TestWithParam<int> {};

TEST_P(CastleLevels, HaveOneStartOneGoalAndARouteBetweenThem)
{
    const Castle castle = readCastle(GetParam());
    // at() throws when the letter is not on the map at all, which also fails the test. With
    // several, readCastle() would keep the last cell, hence the exact count.
    EXPECT_EQ(castle.counts.at('S'), 1);
    EXPECT_EQ(castle.counts.at('E'), 1);
    PathFinder finder;
    finder.setGrid(castle.text.height, castle.text.width, castle.grid.data());
    EXPECT_TRUE(finder.findPath(castle.start.row, castle.start.col, castle.goal.row, castle.goal.col));
    // Start and goal lie far apart: more than half the level's larger side.
    const int apart = std::abs(castle.start.row - castle.goal.row) + std::abs(castle.start.col - castle.goal.col);
    // Distance in steps along rows and columns: a level of 40 by 30 needs at least 21.
    EXPECT_GT(apart, std::max(castle.text.width, castle.text.height) / 2);
}

TEST_P(CastleLevels, HaveAllThreeMonsterKindsAndHealingPools)
{
    const Castle castle = readCastle(GetParam());
    std::map<std::string, int> monsters;
    for (const LegendEntry& entry : castle.text.legend) {
        // A legend letter may be missing from the map; it then counts as 0 instead of making at()
        // throw.
        if (entry.isEnemy)
            monsters[entry.name] = castle.counts.count(entry.letter) ? castle.counts.at(entry.letter) : 0;
    }
    // A kind missing from the legend is created here with 0, so the failure names it.
    for (const char* kind : {"ghoul", "troll", "zauberer"})
        EXPECT_GT(monsters[kind], 0) << kind;
    EXPECT_GE(castle.counts.at('W'), 2);
    EXPECT_GE(castle.counts.at('T'), 2);
}

INSTANTIATE_TEST_SUITE_P(Both, CastleLevels, testing::Values(1, 2));

// The parameterised tests run as Both/CastleLevels, once per level; this one needs both levels at
// a time.
TEST(CastleLevels, LevelTwoIsLargerAndHarder)
{
    const Castle one = readCastle(1);
    const Castle two = readCastle(2);
    EXPECT_GT(two.text.width * two.text.height, one.text.width * one.text.height);
    auto monstersOf = [](const Castle& c) {
        int total = 0;
        // && binds tighter than ?:, so the count is added only for an enemy whose letter is on the
        // map.
        for (const LegendEntry& entry : c.text.legend)
            total += entry.isEnemy && c.counts.count(entry.letter) ? c.counts.at(entry.letter) : 0;
        return total;
    };
    EXPECT_GT(monstersOf(two), monstersOf(one));
}

} // namespace
