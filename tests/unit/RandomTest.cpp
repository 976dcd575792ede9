#include "platform/Random.h"

#include <gtest/gtest.h>

namespace {

struct KnownDraw {
    unsigned seed;
    int index; // draws before it, after seeding
    int value;
};

// Draws of the generator that the game has always used on Linux, as its C library gives them: the same
// seed must give these on every system, or recorded games stop replaying.
const KnownDraw KnownDraws[] = {
    {1, 0, 1804289383},          {1, 1, 846930886},           {1, 2, 1681692777},
    {1, 9999, 1908609430},       {0, 0, 1804289383},          {0, 9999, 1908609430},
    {42, 0, 71876166},           {42, 1, 708592740},          {42, 9999, 48510282},
    {2147483648u, 0, 1336741213}, {2147483648u, 9999, 30485069}, {4294967295u, 0, 254925627},
    {4294967295u, 2, 366127624}, {4294967295u, 9999, 1100600380},
};

TEST(RandomTest, DrawsTheKnownSequenceOfEachSeed)
{
    for (const KnownDraw& known : KnownDraws) {
        Random::seed(known.seed);
        for (int i = 0; i < known.index; ++i)
            Random::draw();
        EXPECT_EQ(Random::draw(), known.value) << "seed " << known.seed << ", draw " << known.index;
    }
}

TEST(RandomTest, SeedingAgainStartsTheSequenceOver)
{
    Random::seed(7);
    const int first = Random::draw();
    const int second = Random::draw();
    Random::seed(7);
    EXPECT_EQ(Random::draw(), first);
    EXPECT_EQ(Random::draw(), second);
}

TEST(RandomTest, DrawsStayWithinZeroAndMax)
{
    Random::seed(3);
    int lowest = Random::Max;
    int highest = 0;
    for (int i = 0; i < 100000; ++i) {
        const int v = Random::draw();
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_GE(lowest, 0);
    EXPECT_LE(highest, Random::Max);
    EXPECT_GT(highest, Random::Max / 2); // the top bit of the range is reached
}

} // namespace
