#include "effects/HealingPool.h"
#include "effects/PoolList.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "render/Camera.h"

#include <gtest/gtest.h>

namespace {

// Times are multiples of 1/64 s so that they survive the pool's single-precision timers exactly.
constexpr double T0 = 100.0;
constexpr double Tick = 1.0 / 64.0;
const Vec3 Cell(300.0f, 0.0f, 500.0f);

// A pool started by reset (no GL) at T0 under a frozen clock.
class HealingPoolTest : public testing::Test {
protected:
    void SetUp() override
    {
        Clock::freezeAt(T0);
        pool.reset(Cell);
    }
    void TearDown() override { Clock::release(); }

    void updateAt(double t)
    {
        Clock::freezeAt(t);
        pool.update();
    }

    // Updates a tick apart until the drop splashes; returns the number of fall steps taken.
    int fallUntilSplash(double& t)
    {
        int steps = 0;
        while (pool.dropFalling && steps < 1000) {
            t += Tick;
            updateAt(t);
            ++steps;
        }
        return steps;
    }

    HealingPool pool;
};

TEST_F(HealingPoolTest, ResetLeavesACalmPoolWithTimersAtNow)
{
    for (float h : pool.heights)
        ASSERT_EQ(h, 25.0f);
    EXPECT_EQ(pool.position.x, Cell.x);
    EXPECT_EQ(pool.position.z, Cell.z);
    EXPECT_EQ(pool.lastDropTime, static_cast<float>(T0));
    EXPECT_EQ(pool.lastHealTime, static_cast<float>(T0));
    EXPECT_FALSE(pool.dropFalling);
    EXPECT_FALSE(pool.ripplesActive);
    for (const Ripple& ring : pool.rings) {
        EXPECT_FALSE(ring.active);
        EXPECT_EQ(ring.outerRadius, 0.0f);
        EXPECT_EQ(ring.lastGrowTime, static_cast<float>(T0));
    }
    EXPECT_EQ(pool.healAmount, 10.0f);
    EXPECT_EQ(pool.waterLevel, 25.0f);
}

TEST_F(HealingPoolTest, DrinkGivesTenOnlyMoreThanTenSecondsAfterTheStartOrTheLastDrink)
{
    struct Sip {
        double at;
        float gives;
    };
    const Sip sips[] = {
        {T0, 0.0f},              {T0 + 5.0, 0.0f},       {T0 + 10.0, 0.0f},       {T0 + 10.0 + Tick, 10.0f},
        {T0 + 10.0 + 2 * Tick, 0.0f}, {T0 + 20.0 + Tick, 0.0f}, {T0 + 20.0 + 2 * Tick, 10.0f},
    };
    for (const Sip& sip : sips) {
        SCOPED_TRACE(testing::Message() << "drink at +" << sip.at - T0);
        Clock::freezeAt(sip.at);
        EXPECT_EQ(pool.drink(), sip.gives);
    }
}

TEST_F(HealingPoolTest, TheFirstDropStartsJustAfterFiveSecondsAndSplashesAfterNinetySixSteps)
{
    updateAt(T0 + 5.0);
    EXPECT_FALSE(pool.dropFalling);

    Random::seed(3);
    const int dx = Random::draw() % 41;
    const int dz = Random::draw() % 41;
    Random::seed(3);
    double t = T0 + 5.0 + Tick;
    updateAt(t);
    ASSERT_TRUE(pool.dropFalling);
    EXPECT_EQ(pool.lastDropTime, static_cast<float>(t));
    EXPECT_EQ(pool.drop.x, Cell.x + 15.0f + static_cast<float>(dx));
    EXPECT_EQ(pool.drop.z, Cell.z + 15.0f + static_cast<float>(dz));
    EXPECT_EQ(pool.drop.y, 495.0f); // the first fall step comes with the start

    updateAt(t); // no time has passed: no step
    EXPECT_EQ(pool.drop.y, 495.0f);

    const int more = fallUntilSplash(t);
    EXPECT_EQ(1 + more, 96);
    EXPECT_EQ(pool.drop.y, 20.0f);
    EXPECT_TRUE(pool.ripplesActive);
    // The splash starts all four rings at 0 .. 4, and the waves take their first step in the same update.
    for (int k = 0; k < 4; ++k) {
        const Ripple& ring = pool.rings[k];
        EXPECT_TRUE(ring.active);
        EXPECT_EQ(ring.center.x, pool.drop.x);
        EXPECT_EQ(ring.center.y, 25.0f);
        EXPECT_EQ(ring.center.z, pool.drop.z);
        EXPECT_EQ(ring.innerRadius, k == 0 ? 1.0f : 0.0f);
        EXPECT_EQ(ring.outerRadius, k == 0 ? 5.0f : 4.0f);
    }
}

TEST_F(HealingPoolTest, RingsFollowEachOtherTenStepsApartAndNoDropFallsUntilTheyAreDone)
{
    double t = T0 + 5.0 + Tick;
    updateAt(t);
    fallUntilSplash(t);
    const float dropStart = pool.lastDropTime;

    // Long after the five seconds, but the waves are still spreading. Growth step 1 came with the splash.
    t = dropStart + 6.0;
    for (int step = 2; step <= 110; ++step) {
        t += 2 * Tick;
        updateAt(t);
        ASSERT_FALSE(pool.dropFalling) << "step " << step;
        ASSERT_TRUE(pool.ripplesActive) << "step " << step;
        const float r0 = static_cast<float>(step);
        for (int k = 0; k < 4; ++k) {
            const float expected = r0 > 10.0f * k ? r0 - 10.0f * k : 0.0f;
            ASSERT_EQ(pool.rings[k].innerRadius, expected) << "ring " << k << " step " << step;
            ASSERT_EQ(pool.rings[k].outerRadius, expected + 4.0f) << "ring " << k << " step " << step;
        }
    }
    EXPECT_EQ(pool.rings[3].innerRadius, 80.0f);

    // The update that sees ring 3 at 80 ends the waves, still growing and drawing them once more.
    t += 2 * Tick;
    updateAt(t);
    EXPECT_FALSE(pool.ripplesActive);
    EXPECT_EQ(pool.rings[0].innerRadius, 111.0f);

    t += 2 * Tick;
    updateAt(t);
    EXPECT_TRUE(pool.dropFalling);
    EXPECT_EQ(pool.lastDropTime, static_cast<float>(t));
    EXPECT_EQ(pool.drop.y, 495.0f);
}

TEST_F(HealingPoolTest, RingsGrowAtMostOncePerFiftiethOfASecond)
{
    pool.ripplesActive = true;
    updateAt(T0 + 0.02); // 0.02 after the last growth is not enough
    EXPECT_EQ(pool.rings[0].innerRadius, 0.0f);
    updateAt(T0 + 0.02 + Tick);
    EXPECT_EQ(pool.rings[0].innerRadius, 1.0f);
    updateAt(T0 + 0.02 + Tick);
    EXPECT_EQ(pool.rings[0].innerRadius, 1.0f);
}

// Grid point (i, j) sits at (X + 1.5 i, Z + 1.5 j); every ring is measured from ring 0's centre.
TEST_F(HealingPoolTest, PointsOnAnyRingRiseByFour)
{
    pool.ripplesActive = true;
    for (Ripple& ring : pool.rings)
        ring.center = Vec3(Cell.x + 30.0f, 25.0f, Cell.z + 30.0f); // grid point (20, 20)
    pool.rings[0].innerRadius = 12.0f; // reaches 16 after the growth step below
    pool.rings[0].outerRadius = 16.0f;
    pool.rings[1].innerRadius = 1.0f; // 2 .. 6 after it
    pool.rings[1].outerRadius = 5.0f;
    pool.rings[2].center = Vec3(0.0f, 0.0f, 0.0f); // only ring 0's centre counts
    updateAt(T0 + 1.0);
    ASSERT_EQ(pool.rings[0].innerRadius, 13.0f);

    struct Point {
        int i, j;
        float height;
    };
    const Point points[] = {
        {20, 20, 29.0f}, // d = 0: rings 2 and 3 have not started and still cover 0 .. 4
        {22, 20, 29.0f}, // d = 3: ring 1
        {24, 20, 29.0f}, // d = 6: ring 1's outer edge
        {25, 20, 25.0f}, // d = 7.5: between the rings
        {20, 28, 25.0f}, // d = 12: just inside ring 0
        {29, 20, 29.0f}, // d = 13.5: ring 0
        {31, 20, 29.0f}, // d = 16.5: ring 0
        {32, 20, 25.0f}, // d = 18: outside every ring
        {0, 0, 25.0f},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(testing::Message() << "point " << p.i << ", " << p.j);
        EXPECT_EQ(pool.heights[p.i * HealingPool::GridSize + p.j], p.height);
    }
}

TEST(PoolList, WithoutPoolsAddsNothing)
{
    PoolList pools;
    EXPECT_EQ(pools.draw(), DrawStats{});
    pools.update();
    EXPECT_EQ(pools.count, 0);
}

} // namespace
