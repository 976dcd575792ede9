#include "hero/Hero.h"
#include "platform/Clock.h"
#include "platform/Random.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// A 3 x 3 level: free in the middle row, a wall on the first map line (row 2).
//   MMM   row 2
//   HHH   row 1
//   HHH   row 0
const std::vector<std::uint8_t> Grid = {1, 1, 1, 0, 0, 0, 0, 0, 0};

class HeroTest : public testing::Test {
protected:
    void SetUp() override { Clock::freezeAt(10.0); }
    void TearDown() override { Clock::release(); }

    Hero hero; // no model files here: the hero has empty model sets
};

TEST_F(HeroTest, StartsStandingWithFullHealthFacingPlusX)
{
    EXPECT_EQ(hero.state, ActorState::Standing);
    EXPECT_EQ(hero.health, 50.0f);
    EXPECT_EQ(hero.heading, 360.0f);
    const Vec3 d = hero.facing();
    EXPECT_NEAR(d.x, 1.0f, 1e-6);
    EXPECT_NEAR(d.z, 0.0f, 1e-6);
}

TEST_F(HeroTest, StepsOneHundredFiftyUnitsASecondAlongItsHeading)
{
    hero.position = Vec3(100.0f, 0.0f, 100.0f);
    hero.heading = 90.0f; // faces -z
    hero.move(MoveDirection::Forward, 40.0f, Grid.data(), 3, 3);
    EXPECT_NEAR(hero.position.x, 100.0f, 1e-4);
    EXPECT_NEAR(hero.position.z, 96.25f, 1e-4);
    EXPECT_EQ(hero.state, ActorState::Running);
    // The gate lets a second step through only once the timer has moved on.
    hero.move(MoveDirection::Backward, 40.0f, Grid.data(), 3, 3);
    EXPECT_NEAR(hero.position.z, 96.25f, 1e-4);
    Clock::advance(0.001);
    hero.move(MoveDirection::Backward, 40.0f, Grid.data(), 3, 3);
    EXPECT_NEAR(hero.position.z, 100.0f, 1e-4);
}

TEST_F(HeroTest, WalkingIntoAWallLeavesThePositionButRuns)
{
    // Row 1 ends at x = 150; the wall row starts there. A step that takes the square's edge past it is refused.
    hero.position = Vec3(133.0f, 0.0f, 100.0f);
    hero.move(MoveDirection::Forward, 40.0f, Grid.data(), 3, 3); // +x by 3.75: edge at 151.75
    EXPECT_EQ(hero.position.x, 133.0f);
    EXPECT_EQ(hero.state, ActorState::Running);
    EXPECT_EQ(hero.lastStateChangeTime, 10.0f);

    hero.position = Vec3(130.0f, 0.0f, 100.0f); // edge at 148.75: still inside row 1
    Clock::advance(0.001);
    hero.move(MoveDirection::Forward, 40.0f, Grid.data(), 3, 3);
    EXPECT_NEAR(hero.position.x, 133.75f, 1e-4);
}

TEST_F(HeroTest, ACornerOutsideTheGridRefusesTheStep)
{
    hero.position = Vec3(0.0f, 0.0f, -33.0f);
    hero.heading = 90.0f; // -z: the square's edge would reach z = -51.75
    hero.move(MoveDirection::Forward, 40.0f, Grid.data(), 3, 3);
    EXPECT_EQ(hero.position.z, -33.0f);
}

TEST_F(HeroTest, GateHoldsTheFightingPoseForOneSecond)
{
    EXPECT_TRUE(hero.setState(ActorState::Fighting, 10.0f));
    EXPECT_FALSE(hero.setState(ActorState::Running, 11.0f)); // not strictly after the hold
    hero.position = Vec3(100.0f, 0.0f, 100.0f);
    Clock::freezeAt(10.5);
    hero.move(MoveDirection::Forward, 40.0f, Grid.data(), 3, 3);
    EXPECT_EQ(hero.position.x, 100.0f);
    EXPECT_EQ(hero.state, ActorState::Fighting);
    EXPECT_TRUE(hero.setState(ActorState::Running, 11.001f));
}

TEST_F(HeroTest, TurningIsRateLimitedAndWraps)
{
    hero.turn(+1, 1.0f);
    EXPECT_EQ(hero.heading, 3.0f); // 363 wraps to 3
    hero.turn(+1, 1.01f);
    EXPECT_EQ(hero.heading, 3.0f);
    hero.turn(-1, 1.03f);
    EXPECT_EQ(hero.heading, 0.0f); // exactly 0 stays
    hero.turn(-1, 1.06f);
    EXPECT_EQ(hero.heading, 357.0f);
}

TEST_F(HeroTest, GoalCountsOnItsBorder)
{
    hero.goalCell = Vec3(2.0f, 0.0f, 3.0f); // x from 150 to 250, z from 250 to 350
    struct Case {
        float x, z;
        HeroStatus status;
    };
    for (const Case c : {Case{150.0f, 250.0f, HeroStatus::GoalReached}, Case{250.0f, 350.0f, HeroStatus::GoalReached},
                         Case{149.99f, 300.0f, HeroStatus::Playing}, Case{200.0f, 350.01f, HeroStatus::Playing}}) {
        hero.position = Vec3(c.x, 0.0f, c.z);
        EXPECT_EQ(hero.update(10.0f), c.status) << c.x << ", " << c.z;
    }
}

TEST_F(HeroTest, GoalLeftAtItsStartValueIsNeverReached)
{
    hero.position = Vec3(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(hero.update(10.0f), HeroStatus::Playing);
}

TEST_F(HeroTest, DefeatedAtHealthZeroBeforeAnythingElse)
{
    hero.health = 0.0f;
    hero.goalCell = Vec3(0.0f, 0.0f, 0.0f); // standing in the goal too
    EXPECT_EQ(hero.update(20.0f), HeroStatus::Defeated);
    EXPECT_EQ(hero.state, ActorState::Standing);
    EXPECT_EQ(hero.lastStateChangeTime, 0.0f);
}

TEST_F(HeroTest, UpdateReleasesTheFightAfterOneSecond)
{
    hero.lastAttackTime = 10.0f;
    hero.setState(ActorState::Fighting, 10.0f);
    hero.update(10.9f);
    EXPECT_EQ(hero.state, ActorState::Fighting);
    hero.update(11.1f);
    EXPECT_EQ(hero.state, ActorState::Running);
}

TEST_F(HeroTest, DrawingTurnsEveryStateButRunningIntoFighting)
{
    EXPECT_EQ(hero.draw(RenderMode::GLCommands), DrawStats{});
    EXPECT_EQ(hero.state, ActorState::Fighting);
    EXPECT_EQ(hero.lastStateChangeTime, 0.0f);
}

} // namespace

namespace {

class HeroSwing : public HeroTest {};

TEST_F(HeroSwing, TheFirstSwingTakesTheFightingPoseAndMayDealDamage)
{
    EXPECT_TRUE(hero.swing());
    EXPECT_EQ(hero.state, ActorState::Fighting);
    EXPECT_EQ(hero.lastAttackTime, 10.0f);
    EXPECT_EQ(hero.lastStateChangeTime, 10.0f);
}

TEST_F(HeroSwing, ASecondSwingWithinOneSecondIsRefusedByTheGate)
{
    hero.swing();
    Clock::advance(0.5);
    EXPECT_FALSE(hero.swing());
    EXPECT_EQ(hero.lastStateChangeTime, 10.0f);
    EXPECT_EQ(hero.lastAttackTime, 10.0f);
}

TEST_F(HeroSwing, ASwingThroughTheGateWithinTheCooldownDealsNoDamage)
{
    hero.lastAttackTime = 9.5f; // a walking step ended the fighting hold, but the cooldown runs on
    EXPECT_FALSE(hero.swing());
    EXPECT_EQ(hero.state, ActorState::Fighting);
    EXPECT_EQ(hero.lastStateChangeTime, 10.0f);
    EXPECT_EQ(hero.lastAttackTime, 9.5f);
}

// The first draw meets the defence and the second gives the blow; nothing else is drawn.
TEST_F(HeroSwing, DamageTakesTheDefenceFromTheFirstDrawAndTheBlowFromTheSecond)
{
    for (unsigned seed : {1u, 2u, 3u, 99u}) {
        Random::seed(seed);
        const int r1 = Random::draw();
        const int r2 = Random::draw();
        const int third = Random::draw();
        struct Case {
            int defence;
            int damage;
        };
        for (const Case c : {Case{1, r2 % 7 + 1}, Case{0, r2 % 7 + 1}, Case{5, r2 % 7 - r1 % 5 + 1}}) {
            Random::seed(seed);
            EXPECT_EQ(Hero::swingDamage(c.defence), c.damage) << "seed " << seed << ", defence " << c.defence;
            EXPECT_EQ(Random::draw(), third) << "seed " << seed << ", defence " << c.defence;
        }
    }
}

} // namespace
