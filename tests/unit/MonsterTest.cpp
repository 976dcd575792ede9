/*
 * Checks a single monster by itself: damage, the adjustments for casters and brutes, walking,
 * turning, the pause after an attack and following a route. Helpers build it at a fixed time and
 * then call advance with the clock frozen at chosen moments, so that a time limit can be met
 * exactly and then passed. advance returns true when the monster wants a new route, while steerTo
 * and setTarget give it the aim that later calls walk towards.
 */
#include "monsters/Monster.h"

#include "platform/Clock.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr double SpawnTime = 100.0;
// Past the start delay, which holds a new monster in place for three seconds.
constexpr double AfterDelay = SpawnTime + 10.0;

class MonsterTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::freezeAt(SpawnTime); }
    void TearDown() override { Clock::release(); }

    // A monster on an open 10 x 10 level, built at SpawnTime.
    Monster make(float x = 0.0f, float z = 0.0f, int health = 5, int attack = 3, int defence = 2, bool caster = false,
                 bool brute = false)
    {
        // Set again on each call, because tests build new monsters in loops after advanceAt has
        // moved the clock, and spawnTime is taken from it.
        Clock::freezeAt(SpawnTime);
        return Monster(health, attack, defence, x, 0.0f, z, 0, grid.data(), 10, 10, caster, brute);
    }

    // Frame time and timer both at t.
    static bool advanceAt(Monster& m, double t, int frameRate = 40, Vec3 hero = Vec3(5000.0f, 0.0f, 5000.0f))
    {
        // The default hero is far beyond 500 units, so tests that pass none are free of the
        // request a near hero causes.
        Clock::freezeAt(t);
        return m.advance(frameRate, hero, t);
    }

    std::vector<std::uint8_t> grid = std::vector<std::uint8_t>(100, 0);
};

PathNode node(int row, int col)
{
    PathNode n;
    n.row = row;
    n.col = col;
    return n;
}

TEST_F(MonsterTest, DamageIsTruncatedAndDeathIsFinal)
{
    // The remaining health is cut, not the damage: 5 - 3.7 = 1.3 leaves 1, and 5 - 4.99 = 0.01
    // leaves 0, which is death. The result stops at 0, and negative damage heals even past the
    // starting value: 7.5 becomes 7.
    struct Case {
        int health;
        float damage;
        int after;
        bool alive;
    };
    for (const Case c : {Case{5, 3.7f, 1, true}, Case{5, 6.0f, 0, false}, Case{5, 5.0f, 0, false},
                         Case{5, 4.99f, 0, false}, Case{5, 0.5f, 4, true}, Case{5, -2.5f, 7, true}}) {
        Monster m = make(0, 0, c.health);
        EXPECT_EQ(m.takeDamage(c.damage), c.alive) << c.damage;
        EXPECT_EQ(m.health, c.after) << c.damage;
        EXPECT_EQ(m.alive, c.alive) << c.damage;
    }

    Monster dead = make(0, 0, 5);
    dead.takeDamage(6.0f);
    EXPECT_FALSE(dead.takeDamage(-100.0f)); // a dead monster is not healed either
    EXPECT_EQ(dead.health, 0);
    EXPECT_FALSE(dead.alive);
}

TEST_F(MonsterTest, KindAdjustmentsFromBaseValues)
{
    struct Case {
        bool caster, brute;
        int health, maxHealth, attack, defence;
    };
    for (const Case c :
         {Case{false, false, 7, 7, 3, 4}, Case{false, true, 20, 20, 13, 1}, Case{true, false, 27, 27, 8, 4}}) {
        const Monster m = make(0, 0, 7, 3, 4, c.caster, c.brute);
        EXPECT_EQ(m.health, c.health);
        // The maximum has to follow the adjusted health, not the 7 passed in.
        EXPECT_EQ(m.maxHealth, c.maxHealth);
        EXPECT_EQ(m.attack, c.attack);
        EXPECT_EQ(m.defence, c.defence);
    }
}

TEST_F(MonsterTest, NewMonsterStandsOnItsOwnWaypoint)
{
    const Monster m = make(300.0f, 200.0f);
    EXPECT_EQ(m.spawnTime, SpawnTime);
    EXPECT_EQ(m.waypoint.x, 300.0f);
    EXPECT_EQ(m.waypoint.z, 200.0f);
    EXPECT_EQ(m.direction.x, 0.0f);
    EXPECT_EQ(m.direction.z, 0.0f);
    EXPECT_EQ(m.heading, 180.0f);
    EXPECT_EQ(m.state, ActorState::Running);
    EXPECT_TRUE(m.path.empty());
    EXPECT_TRUE(m.pathFinder->isInside(9, 9));
}

TEST_F(MonsterTest, WholeUnitStepDependsOnTheFrameRate)
{
    // A rate of 41 already drops the step from two units to one, yet 81 and 100 still give one, so
    // a high frame rate does not bring the monster to a halt.
    struct Case {
        int frameRate;
        float factor; // position change in units of the direction
    };
    for (const Case c : {Case{40, 2.0f}, Case{41, 1.0f}, Case{80, 1.0f}, Case{81, 1.0f}, Case{100, 1.0f}}) {
        Monster m = make();
        m.setTarget(Vec3(600.0f, 0.0f, 800.0f)); // direction (0.6, 0, 0.8)
        EXPECT_FALSE(advanceAt(m, AfterDelay, c.frameRate));
        EXPECT_FLOAT_EQ(m.position.x, 0.6f * c.factor) << c.frameRate;
        EXPECT_FLOAT_EQ(m.position.z, 0.8f * c.factor) << c.frameRate;
        EXPECT_EQ(m.position.y, 0.0f);
    }
}

TEST_F(MonsterTest, AtMostOneStepPerHundredthOfASecond)
{
    Monster m = make();
    m.setTarget(Vec3(1000.0f, 0.0f, 0.0f));
    advanceAt(m, AfterDelay);
    EXPECT_FLOAT_EQ(m.position.x, 2.0f);
    advanceAt(m, AfterDelay); // same timer
    advanceAt(m, AfterDelay + 0.01); // not strictly later than the interval
    EXPECT_FLOAT_EQ(m.position.x, 2.0f);
    advanceAt(m, AfterDelay + 0.011);
    EXPECT_FLOAT_EQ(m.position.x, 4.0f);
}

TEST_F(MonsterTest, StartDelayHoldsWalkingAndTurningButNotTheRouteRequest)
{
    Monster m = make(100.0f, 100.0f);
    EXPECT_TRUE(advanceAt(m, SpawnTime + 0.5)); // own waypoint reached, no route yet

    m.setTarget(Vec3(900.0f, 0.0f, 100.0f));
    m.targetHeading = 300.0f;
    // Direction 1 adds 3 degrees a step, 2 takes them away.
    m.turnDirection = 1;
    EXPECT_FALSE(advanceAt(m, SpawnTime + 3.0)); // exactly 3 s: still held
    EXPECT_EQ(m.position.x, 100.0f);
    EXPECT_EQ(m.heading, 180.0f);

    advanceAt(m, SpawnTime + 3.001);
    EXPECT_FLOAT_EQ(m.position.x, 102.0f);
    EXPECT_FLOAT_EQ(m.heading, 183.0f);
}

TEST_F(MonsterTest, HalfTurnGoesAgainstTheSignOfTheDifference)
{
    // Targets along +z (270 degrees) and -z (90 degrees) are exact, so the differences below are exactly 180.
    struct Case {
        // At exactly 180 degrees both ways are equally long: from 90 to 270 the difference is
        // +180, yet direction 2, downwards, is expected. From 91 it is 179, and the shorter way up
        // gives 1.
        int col;         // steer to cell (0, col) from the origin
        float target;
        float heading;
        int turnDirection;
    };
    for (const Case c : {Case{1, 270.0f, 90.0f, 2}, Case{-1, 90.0f, 270.0f, 1}, Case{1, 270.0f, 91.0f, 1},
                         Case{-1, 90.0f, 269.0f, 2}}) {
        Monster m = make();
        m.heading = c.heading;
        m.steerTo(node(0, c.col));
        ASSERT_EQ(m.targetHeading, c.target);
        EXPECT_EQ(m.turnDirection, c.turnDirection) << c.heading << " to " << c.target;
    }
}

TEST_F(MonsterTest, HeadingFacesTheWalkingDirection)
{
    // heading h faces (cos h, 0, -sin h)
    struct Case {
        int row, col;
        float heading;
    };
    for (const Case c : {Case{1, 0, 360.0f}, Case{0, -1, 90.0f}, Case{-1, 0, 180.0f}, Case{0, 1, 270.0f}}) {
        Monster m = make();
        m.steerTo(node(c.row, c.col));
        // 0 and 360 are the same heading, so either is accepted.
        const float h = m.targetHeading == 0.0f ? 360.0f : m.targetHeading;
        EXPECT_NEAR(h, c.heading, 1e-3f) << c.row << "," << c.col;
        const float rad = m.targetHeading * 3.14159265f / 180.0f;
        EXPECT_NEAR(std::cos(rad), m.direction.x, 1e-5f);
        EXPECT_NEAR(-std::sin(rad), m.direction.z, 1e-5f);
    }
}

TEST_F(MonsterTest, TurningStopsWithinSixDegrees)
{
    Monster m = make();
    m.setTarget(Vec3(0.0f, 0.0f, 0.0f));
    m.targetHeading = 190.0f;
    m.turnDirection = 1;
    advanceAt(m, AfterDelay);
    // 183 is 7 degrees short of 190, so the turn goes on; 186 is 4 short and ends it. The heading
    // is not snapped to the target, as the third call confirms.
    EXPECT_FLOAT_EQ(m.heading, 183.0f);
    EXPECT_EQ(m.turnDirection, 1);
    advanceAt(m, AfterDelay + 1.0);
    EXPECT_FLOAT_EQ(m.heading, 186.0f);
    EXPECT_EQ(m.turnDirection, 0);
    advanceAt(m, AfterDelay + 2.0);
    EXPECT_FLOAT_EQ(m.heading, 186.0f);
}

TEST_F(MonsterTest, FightingMonsterTurnsButDoesNotWalkUntilReleased)
{
    Monster m = make();
    m.setTarget(Vec3(1000.0f, 0.0f, 0.0f));
    m.state = ActorState::Fighting;
    m.lastAttackTime = static_cast<float>(AfterDelay);
    m.turnDirection = 2;
    EXPECT_FALSE(advanceAt(m, AfterDelay + 1.0)); // not strictly more than 1 s
    EXPECT_EQ(m.position.x, 0.0f);
    EXPECT_FLOAT_EQ(m.heading, 177.0f);
    EXPECT_EQ(m.state, ActorState::Fighting);

    EXPECT_TRUE(advanceAt(m, AfterDelay + 1.01)); // released: asks for a route at once, nothing else
    EXPECT_EQ(m.state, ActorState::Running);
    EXPECT_EQ(m.position.x, 0.0f);
    EXPECT_FLOAT_EQ(m.heading, 177.0f);

    EXPECT_FALSE(advanceAt(m, AfterDelay + 1.02));
    EXPECT_FLOAT_EQ(m.position.x, 2.0f);
}

TEST_F(MonsterTest, WaypointReachedWithinFortyUnitsOnEachAxis)
{
    // Each axis is tested alone: 40 and 40 make about 57 units in a straight line and still count.
    // One second after the spawn the start delay keeps the monster still, so the offsets stay as
    // given.
    struct Case {
        float dx, dz;
        bool reached;
    };
    for (const Case c : {Case{40.0f, -40.0f, true}, Case{-40.0f, 40.0f, true}, Case{40.5f, 0.0f, false},
                         Case{0.0f, -40.5f, false}}) {
        Monster m = make(500.0f, 500.0f);
        m.waypoint = Vec3(500.0f + c.dx, 0.0f, 500.0f + c.dz);
        EXPECT_EQ(advanceAt(m, SpawnTime + 1.0), c.reached) << c.dx << "," << c.dz; // empty route: asks
    }
}

TEST_F(MonsterTest, NextWaypointAndTheFiveHundredUnitTest)
{
    // Offsets are cut to whole units before the distance is taken: (400.9, 300.9) becomes 400 and
    // 300, exactly 500, and is near, though uncut it would be about 501. (500, 1) is just over and
    // is not.
    struct Case {
        float hx, hz;
        bool near;
    };
    for (const Case c : {Case{499.0f, 10.0f, true}, Case{400.0f, 301.0f, false}, Case{400.9f, 300.9f, true},
                         Case{-499.9f, -10.9f, true}, Case{500.0f, 1.0f, false}}) {
        Monster m = make();
        // Goal first: (1, 1) at the back is walked to next, which leaves (3, 3).
        m.path = {node(3, 3), node(1, 1)};
        // Taking the next waypoint also ends the fight, here after half a second and without the
        // usual wait.
        m.state = ActorState::Fighting;
        m.lastAttackTime = static_cast<float>(SpawnTime); // no release in this call
        const Vec3 hero(c.hx, 0.0f, c.hz);
        EXPECT_EQ(advanceAt(m, SpawnTime + 0.5, 40, hero), c.near) << c.hx << "," << c.hz;
        EXPECT_EQ(m.heroNear, c.near);
        EXPECT_EQ(m.state, ActorState::Running);
        ASSERT_EQ(m.path.size(), 1u);
        EXPECT_EQ(m.waypoint.x, 100.0f);
        EXPECT_EQ(m.waypoint.z, 100.0f);

        // Once near, the next waypoint does not ask again; moving away clears the flag.
        m.waypoint = m.position;
        EXPECT_FALSE(advanceAt(m, SpawnTime + 0.6, 40, hero));
        EXPECT_EQ(m.heroNear, c.near);
        EXPECT_TRUE(m.path.empty());
    }
}

TEST_F(MonsterTest, DeadMonsterNeitherAdvancesNorSteers)
{
    Monster m = make();
    m.takeDamage(100.0f);
    m.steerTo(node(5, 5));
    EXPECT_EQ(m.waypoint.x, 0.0f);
    // With its own waypoint reached and an empty route, a living monster would return true here.
    EXPECT_FALSE(advanceAt(m, AfterDelay));
}

} // namespace
