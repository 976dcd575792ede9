/*
 * Pins down which monster counts as engaged with the hero and how long the health bars come out. A
 * test places the hero, adds monsters to the fixture's list and expects the index of the chosen
 * one, or -1 when none qualifies. The bar widths follow from numbers alone and need no fixture.
 */
#include "hero/Hero.h"
#include "monsters/MonsterManager.h"
#include "app/Overlay.h"

#include <gtest/gtest.h>

namespace {

class EngagedMonster : public testing::Test {
protected:
    // Adds a monster at (x, 0, z) with the given state and life; returns its index.
    int add(float x, float z, ActorState state = ActorState::Running, bool alive = true)
    {
        manager.monsters.push_back(std::make_unique<Monster>(5, 3, 2, x, 0.0f, z, 0, nullptr, 0, 0, false, false));
        Monster& monster = *manager.monsters.back();
        monster.state = state;
        monster.alive = alive;
        // The count is kept beside the vector by hand, so both must grow together.
        manager.count += 1;
        return manager.count - 1;
    }

    Hero hero;
    MonsterManager manager;
};

TEST_F(EngagedMonster, ExactlySeventyFiveUnitsIsInReach)
{
    hero.position = Vec3(100.0f, 0.0f, 100.0f);
    add(145.0f, 160.0f); // 45, 60: 75 units
    EXPECT_EQ(findEngagedMonster(hero.position, manager), 0);
    // Now the distance is sqrt(45.01² + 60²), about 75.006, just past the limit.
    manager.monsters[0]->position.x = 145.01f;
    EXPECT_EQ(findEngagedMonster(hero.position, manager), -1);
}

TEST_F(EngagedMonster, FirstInListOrderSkippingStandingAndDead)
{
    hero.position = Vec3(0.0f, 0.0f, 0.0f);
    add(10.0f, 0.0f, ActorState::Standing);
    add(20.0f, 0.0f, ActorState::Fighting, false);
    add(-30.0f, 0.0f, ActorState::Fighting);
    add(5.0f, 0.0f, ActorState::Running);
    // Index 2 is the first that is alive and not standing; the monster only 5 units away loses
    // because it comes later.
    EXPECT_EQ(findEngagedMonster(hero.position, manager), 2);
}

TEST_F(EngagedMonster, HeightDoesNotCount)
{
    hero.position = Vec3(0.0f, 0.0f, 0.0f);
    add(10.0f, 0.0f);
    manager.monsters[0]->position.y = 500.0f;
    EXPECT_EQ(findEngagedMonster(hero.position, manager), 0);
}

TEST_F(EngagedMonster, NoMonstersNoBar)
{
    EXPECT_EQ(findEngagedMonster(hero.position, manager), -1);
}

TEST(HealthBars, Widths)
{
    EXPECT_EQ(heroBarWidth(0.0f), 0.0f);
    EXPECT_EQ(heroBarWidth(25.0f), 50.0f); // from x = 55 to x = 105
    EXPECT_EQ(heroBarWidth(50.0f), 100.0f);
    // The width is 100 times the first number over the second; dividing them as integers would
    // give 0 here.
    EXPECT_FLOAT_EQ(monsterBarWidth(10, 20), 50.0f);
    EXPECT_FLOAT_EQ(monsterBarWidth(27, 27), 100.0f);
    EXPECT_FLOAT_EQ(monsterBarWidth(0, 7), 0.0f);
}

} // namespace
