/*
 * Checks a fireball's life in the list: launch, steps of 3.5 units, a hit on the hero or a wall,
 * fading and removal. The tests launch into a list of their own and drive it with update(),
 * passing the hero's position and a time they choose; update returns the damage dealt in that
 * call. A flying fireball moves one step per accepted update however much time has passed, so
 * positions are worked out by counting updates. Launching and hitting draw from the shared random
 * generator, so a test that predicts damage must seed it and count the draws.
 */
#include "effects/FireballList.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "support/SeededDraws.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr double T0 = 100.0;
constexpr int Rows = 10;
constexpr int Cols = 10;
// Out of reach of the fireballs launched here, so what stops one is a wall, the grid edge or time,
// not the hero.
const Vec3 FarAway(5000.0f, 0.0f, 5000.0f);

// Rand draws that making one fireball's particle cloud takes.
constexpr int DrawsPerLaunch = 4 * FireParticleSystem::ParticleCount;

// An open 10 x 10 level with a frozen clock; the tests pass the frame time to update themselves.
class FireballListTest : public testing::Test {
protected:
    void SetUp() override
    {
        Clock::freezeAt(T0);
        Random::seed(1);
    }
    // The frozen clock is shared state; without the release it would stay frozen for the tests
    // that follow.
    void TearDown() override { Clock::release(); }

    std::vector<std::uint8_t> grid = std::vector<std::uint8_t>(Rows * Cols, 0);
};

struct HitCase {
    const char* name;
    Vec3 start;
    Vec3 direction;
    Vec3 hero;
    bool hits;
};

// The fireball takes one step of 3.5 before the test, so each start is 3.5 short of the distance meant.
TEST_F(FireballListTest, HitsInsideTheSquareAroundTheHeroWhateverTheHeight)
{
    const Vec3 hero(300.0f, 0.0f, 300.0f);
    // A start at 313.5 moves to 317, which is 17 from the hero and a hit; 314 moves to 317.5 and
    // misses. In the case on both axes the straight distance is about 24 and still a hit, so each
    // axis is compared on its own.
    const HitCase cases[] = {
        {"17 along +x", {313.5f, 30.0f, 300.0f}, {1, 0, 0}, hero, true},
        {"17.5 along +x", {314.0f, 30.0f, 300.0f}, {1, 0, 0}, hero, false},
        {"17 along -x", {286.5f, 30.0f, 300.0f}, {-1, 0, 0}, hero, true},
        {"17.5 along -x", {286.0f, 30.0f, 300.0f}, {-1, 0, 0}, hero, false},
        {"17 along +z", {300.0f, 30.0f, 313.5f}, {0, 0, 1}, hero, true},
        {"17.5 along +z", {300.0f, 30.0f, 314.0f}, {0, 0, 1}, hero, false},
        {"17 on both axes", {313.5f, 30.0f, 317.0f}, {1, 0, 0}, hero, true},
        {"hero 470 units lower", {313.5f, 500.0f, 300.0f}, {1, 0, 0}, hero, true},
        {"hero far above", {313.5f, 30.0f, 300.0f}, {1, 0, 0}, {300.0f, 900.0f, 300.0f}, true},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        FireballList list(Rows, Cols, grid.data());
        list.launch(c.start, c.direction, 5, T0);
        const float damage = list.update(c.hero, T0 + 0.02);
        ASSERT_EQ(list.fireballs.size(), 1u);
        EXPECT_EQ(damage > 0.0f, c.hits);
        EXPECT_EQ(list.fireballs[0].hit, c.hits);
        EXPECT_EQ(list.fireballs[0].flying, !c.hits);
    }
}

// A hit draws one random number after the 800 of the particle cloud: (r mod damage) + 1.
TEST_F(FireballListTest, HitDamageIsOneDrawModDamagePlusOne)
{
    const Vec3 hero(300.0f, 0.0f, 300.0f);
    for (int damage : {1, 2, 7, 30}) {
        for (unsigned seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE(testing::Message() << "damage " << damage << " seed " << seed);
            // The expected draw is worked out before the generator is seeded for the run, so that
            // the launch below starts at the beginning of the sequence. With damage 7, a draw of
            // 20 gives 20 % 7 + 1 = 7, the highest value possible.
            const int expected = drawAfter(seed, DrawsPerLaunch) % damage + 1;
            Random::seed(seed);
            FireballList list(Rows, Cols, grid.data());
            list.launch(Vec3(290.0f, 30.0f, 300.0f), Vec3(1, 0, 0), damage, T0);
            const float dealt = list.update(hero, T0 + 0.02);
            EXPECT_EQ(dealt, static_cast<float>(expected));
            EXPECT_GE(dealt, 1.0f);
            EXPECT_LE(dealt, static_cast<float>(damage));
        }
    }
}

TEST_F(FireballListTest, DamageBelowOneCountsAsOne)
{
    FireballList list(Rows, Cols, grid.data());
    list.launch(Vec3(290.0f, 30.0f, 300.0f), Vec3(1, 0, 0), 0, T0);
    list.launch(Vec3(290.0f, 30.0f, 300.0f), Vec3(1, 0, 0), -4, T0);
    EXPECT_EQ(list.update(Vec3(300.0f, 0.0f, 300.0f), T0 + 0.02), 2.0f);
}

TEST_F(FireballListTest, TwoHitsInOneUpdateAddUp)
{
    const unsigned seed = 42;
    // Both clouds are drawn at launch, before either hit, so the damage draws come after 1600
    // numbers, in list order.
    const int first = drawAfter(seed, 2 * DrawsPerLaunch) % 9 + 1;
    const int second = drawAfter(seed, 2 * DrawsPerLaunch + 1) % 4 + 1;
    Random::seed(seed);
    FireballList list(Rows, Cols, grid.data());
    list.launch(Vec3(290.0f, 30.0f, 300.0f), Vec3(1, 0, 0), 9, T0);
    list.launch(Vec3(300.0f, 30.0f, 310.0f), Vec3(0, 0, -1), 4, T0);
    EXPECT_EQ(list.update(Vec3(300.0f, 0.0f, 300.0f), T0 + 0.02), static_cast<float>(first + second));
}

// After a hit the hero may walk right into the burst and the fading sparks: no second damage.
TEST_F(FireballListTest, AFireballHurtsOnlyOnce)
{
    FireballList list(Rows, Cols, grid.data());
    list.launch(Vec3(290.0f, 30.0f, 300.0f), Vec3(1, 0, 0), 10, T0);
    ASSERT_GT(list.update(Vec3(300.0f, 0.0f, 300.0f), T0 + 0.02), 0.0f);
    const Vec3 onIt = list.fireballs[0].position;
    float later = 0.0f;
    for (double t = T0 + 0.05; !list.fireballs.empty(); t += 0.05)
        later += list.update(onIt, t);
    EXPECT_EQ(later, 0.0f);
}

struct WallCase {
    const char* name;
    int rows;
    int cols;
    // A row goes with x and a column with z, in cells of 100 units centred on multiples of 100.
    // Row 4, column 3 is thus the cell around x = 400, z = 300, whose near edge is x = 350.
    int blockedRow; // -1 for none
    int blockedCol;
    Vec3 start;
    Vec3 direction;
    // The last step can carry the fireball up to 3.5 past the edge: from 300 it takes 15 steps to
    // 352.5, the first position beyond 350.
    float stopMin; // the x (or z) where the fireball must come to rest
    float stopMax;
    bool alongX;
};

TEST_F(FireballListTest, WallsAndTheGridEdgeStopAFireballWithoutDamage)
{
    const WallCase cases[] = {
        {"blocked cell ahead along x", 10, 10, 4, 3, {300.0f, 30.0f, 300.0f}, {1, 0, 0}, 350.0f, 353.5f, true},
        {"blocked cell ahead along -z", 10, 10, 2, 1, {200.0f, 30.0f, 400.0f}, {0, 0, -1}, 146.5f, 150.0f, false},
        {"leaving the grid along x", 3, 3, -1, -1, {200.0f, 30.0f, 100.0f}, {1, 0, 0}, 250.0f, 253.5f, true},
        {"leaving the grid along -z", 3, 3, -1, -1, {100.0f, 30.0f, 0.0f}, {0, 0, -1}, -53.5f, -50.0f, false},
        {"a grid without rows", 0, 3, -1, -1, {0.0f, 30.0f, 0.0f}, {1, 0, 0}, 3.5f, 3.5f, true},
    };
    for (const WallCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The extra cell gives the grid without rows a valid address to pass, as data() of an
        // empty vector may be null.
        std::vector<std::uint8_t> cells(static_cast<std::size_t>(c.rows * c.cols) + 1, 0);
        // Rows are stored last first: in a 10 x 10 grid, row 4, column 3 is at (10 - 1 - 4) * 10 +
        // 3 = 53.
        if (c.blockedRow >= 0)
            cells[(c.rows - 1 - c.blockedRow) * c.cols + c.blockedCol] = 1;
        FireballList list(c.rows, c.cols, cells.data());
        list.launch(c.start, c.direction, 10, T0);
        float damage = 0.0f;
        double t = T0;
        // The longest way, 250 units along -z, takes 72 steps, so 100 are enough and end well
        // before the six seconds of flight are over.
        for (int i = 0; i < 100 && list.fireballs[0].flying; ++i) {
            t += 0.02;
            damage += list.update(FarAway, t);
        }
        const Fireball& f = list.fireballs[0];
        ASSERT_TRUE(f.hit);
        EXPECT_FALSE(f.flying);
        EXPECT_EQ(f.hitTime, static_cast<float>(t));
        const float stop = c.alongX ? f.position.x : f.position.z;
        EXPECT_GE(stop, c.stopMin);
        EXPECT_LE(stop, c.stopMax);

        // It stays put and harmless even when the hero steps onto it.
        const Vec3 rest = f.position;
        // Both times lie well before the removal about 1.4 s after the hit, so the fireball is
        // still in the list to be read below.
        damage += list.update(rest, t + 0.1);
        damage += list.update(rest, t + 0.3);
        EXPECT_EQ(damage, 0.0f);
        EXPECT_EQ(list.fireballs[0].position.x, rest.x);
        EXPECT_EQ(list.fireballs[0].position.z, rest.z);
    }
}

TEST_F(FireballListTest, AfterSixSecondsAFireballDriftsHarmlesslyAndGoesALittleOverOneSecondLater)
{
    FireballList list(Rows, Cols, grid.data());
    list.launch(Vec3(100.0f, 30.0f, 100.0f), Vec3(1, 0, 0), 10, T0);
    list.update(FarAway, T0 + 0.02);
    list.update(FarAway, T0 + 6.0); // not yet over
    ASSERT_TRUE(list.fireballs[0].flying);
    EXPECT_FLOAT_EQ(list.fireballs[0].position.x, 107.0f);

    list.update(FarAway, T0 + 6.02);
    Fireball* f = &list.fireballs[0];
    EXPECT_FALSE(f->flying);
    EXPECT_TRUE(f->expired);
    EXPECT_FALSE(f->hit);
    EXPECT_EQ(f->expiryTime, static_cast<float>(T0 + 6.02));
    EXPECT_FLOAT_EQ(f->position.x, 110.5f); // drifting on

    // Placed one step ahead, so that the next update brings the fireball exactly onto the hero:
    // 110.5 + 3.5 = 114.
    const Vec3 onIt(f->position.x + 3.5f, 0.0f, f->position.z);
    EXPECT_EQ(list.update(onIt, T0 + 6.5), 0.0f);
    EXPECT_FLOAT_EQ(list.fireballs[0].position.x, 114.0f);
    EXPECT_EQ(list.update(onIt, T0 + 7.01), 0.0f); // 0.99 s after the expiry: still fading
    ASSERT_EQ(list.fireballs.size(), 1u);
    list.update(onIt, T0 + 7.03);
    EXPECT_TRUE(list.fireballs.empty());
}

TEST_F(FireballListTest, AfterAHitAFireballBurstsInPlaceAndGoesALittleOverOnePointFourSecondsLater)
{
    FireballList list(Rows, Cols, grid.data());
    list.launch(Vec3(290.0f, 30.0f, 300.0f), Vec3(1, 0, 0), 10, T0);
    const double hitAt = T0 + 0.02;
    list.update(Vec3(300.0f, 0.0f, 300.0f), hitAt);
    const Vec3 where = list.fireballs[0].position;

    list.update(FarAway, hitAt + 0.39);
    EXPECT_FALSE(list.fireballs[0].expired);
    EXPECT_EQ(list.fireballs[0].particles->lastUpdateTime, static_cast<float>(hitAt + 0.39));
    // The burst ends once more than 0.4 s have passed, and the fading counts from that update:
    // 1.40 is 0.99 s after it, 1.42 is 1.01 s.
    list.update(FarAway, hitAt + 0.41);
    EXPECT_TRUE(list.fireballs[0].expired);
    EXPECT_EQ(list.fireballs[0].expiryTime, static_cast<float>(hitAt + 0.41));

    list.update(FarAway, hitAt + 1.40);
    ASSERT_EQ(list.fireballs.size(), 1u);
    EXPECT_EQ(list.fireballs[0].position.x, where.x);
    list.update(FarAway, hitAt + 1.42);
    EXPECT_TRUE(list.fireballs.empty());
}

TEST_F(FireballListTest, UpdatesLessThanAHundredthApartMoveOnce)
{
    FireballList list(Rows, Cols, grid.data());
    list.launch(Vec3(100.0f, 30.0f, 100.0f), Vec3(0, 0, 1), 10, T0);
    list.update(FarAway, T0 + 0.005); // too early after the launch
    EXPECT_EQ(list.fireballs[0].position.z, 100.0f);
    list.update(FarAway, T0 + 0.02);
    list.update(FarAway, T0 + 0.025);
    EXPECT_EQ(list.fireballs[0].position.z, 103.5f);
    // The gap counts from the last move at 0.02, not from the refused update at 0.025; otherwise
    // 0.031 would come only 0.006 s later and be refused too.
    list.update(FarAway, T0 + 0.031);
    EXPECT_EQ(list.fireballs[0].position.z, 107.0f);
}

// The fireball after a removed one moves into its place and still takes its step in the same update.
TEST_F(FireballListTest, RemovalClosesTheGapAndTheNextFireballStillMoves)
{
    FireballList list(Rows, Cols, grid.data());
    list.launch(Vec3(100.0f, 30.0f, 100.0f), Vec3(1, 0, 0), 1, T0);
    list.launch(Vec3(200.0f, 30.0f, 200.0f), Vec3(1, 0, 0), 2, T0);
    list.launch(Vec3(300.0f, 30.0f, 300.0f), Vec3(1, 0, 0), 3, T0);
    // An expiry two seconds old makes the first update remove this one. The reference is used only
    // before that update, since a removal may move or destroy what it refers to.
    Fireball& middle = list.fireballs[1];
    middle.flying = false;
    middle.expired = true;
    middle.expiryTime = static_cast<float>(T0 - 2.0);

    list.update(FarAway, T0 + 0.02);
    ASSERT_EQ(list.fireballs.size(), 2u);
    // The damage values serve as labels that tell which fireballs are left.
    EXPECT_EQ(list.fireballs[0].damage, 1);
    EXPECT_EQ(list.fireballs[1].damage, 3);
    EXPECT_EQ(list.fireballs[0].position.x, 103.5f);
    EXPECT_EQ(list.fireballs[1].position.x, 303.5f);
}

TEST_F(FireballListTest, LaunchStartsAFlyingFireballWithItsCloud)
{
    FireballList list(Rows, Cols, grid.data());
    list.launch(Vec3(1.0f, 30.0f, 2.0f), Vec3(0.6f, 0.0f, 0.8f), 6, T0 + 0.5);
    const Fireball& f = list.fireballs.at(0);
    EXPECT_TRUE(f.flying);
    EXPECT_FALSE(f.hit);
    EXPECT_FALSE(f.expired);
    EXPECT_EQ(f.launchTime, T0 + 0.5);
    EXPECT_EQ(f.lastUpdateTime, static_cast<float>(T0 + 0.5));
    EXPECT_EQ(f.damage, 6);
    ASSERT_NE(f.particles, nullptr);
    EXPECT_EQ(f.particles->aliveCount(), FireParticleSystem::ParticleCount);
    EXPECT_EQ(f.particles->lastUpdateTime, static_cast<float>(T0 + 0.5));
    EXPECT_EQ(f.particles->texture, &list.fireTextures());
}

} // namespace
