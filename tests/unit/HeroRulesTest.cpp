#include "app/Game.h"
#include "app/HeroRules.h"
#include "hero/Hero.h"
#include "monsters/MonsterManager.h"
#include "platform/Clock.h"
#include "platform/Random.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// The hero at the origin with monsters placed around him, no level and no window.
class HeroSwingAtMonsters : public testing::Test {
protected:
    void SetUp() override
    {
        Clock::freezeAt(10.0);
        game.hero = std::make_unique<Hero>();
        game.monsterManager = std::make_unique<MonsterManager>();
    }
    void TearDown() override { Clock::release(); }

    Monster& addMonster(float x, float z, int health, int defence)
    {
        MonsterManager& manager = *game.monsterManager;
        manager.monsters.push_back(std::make_unique<Monster>(health, 3, defence, x, 0.0f, z, 0, nullptr, 0, 0, false,
                                                             false));
        manager.count += 1;
        Monster& monster = *manager.monsters.back();
        monster.health = monster.maxHealth = health;
        monster.defence = defence;
        return monster;
    }

    // The first seed from 1 on whose swing against the defence hits (or misses), and that damage.
    static unsigned seedWhere(bool hits, int defence, int& damage)
    {
        for (unsigned seed = 1;; ++seed) {
            Random::seed(seed);
            damage = Hero::swingDamage(defence);
            if ((damage > 0) == hits)
                return seed;
        }
    }

    Game game;
};

TEST_F(HeroSwingAtMonsters, AHitLandsOnTheFirstMonsterInReachOnly)
{
    int damage = 0;
    const unsigned seed = seedWhere(true, 3, damage);
    addMonster(200.0f, 0.0f, 10, 3); // out of reach, first in the list
    Monster& near = addMonster(50.0f, 0.0f, 10, 3);
    Monster& alsoNear = addMonster(-50.0f, 0.0f, 10, 3);
    Random::seed(seed);
    swingAtEngagedMonster(game);
    EXPECT_EQ(near.health, 10 - damage);
    EXPECT_EQ(alsoNear.health, 10);
    EXPECT_EQ(game.hero->state, ActorState::Fighting);
}

TEST_F(HeroSwingAtMonsters, AMissIsNotPassedOn)
{
    int damage = 0;
    const unsigned seed = seedWhere(false, 5, damage);
    Monster& near = addMonster(50.0f, 0.0f, 10, 5);
    Monster& alsoNear = addMonster(-50.0f, 0.0f, 10, 1);
    Random::seed(seed);
    swingAtEngagedMonster(game);
    EXPECT_EQ(near.health, 10);
    EXPECT_EQ(alsoNear.health, 10);
}

// The random generator is drawn only for a swing that may deal damage and has a target, so that the game's later draws
// stay where they were.
TEST_F(HeroSwingAtMonsters, DrawsOnlyForASwingThatReachesAMonster)
{
    struct Case {
        const char* name;
        float monsterX;
        float lastAttackTime;
        int draws;
    };
    for (const Case c : {Case{"in reach", 75.0f, 0.0f, 2}, Case{"out of reach", 75.1f, 0.0f, 0},
                         Case{"cooling down", 50.0f, 9.5f, 0}}) {
        SCOPED_TRACE(c.name);
        game.hero = std::make_unique<Hero>();
        game.hero->lastAttackTime = c.lastAttackTime;
        game.monsterManager = std::make_unique<MonsterManager>();
        addMonster(c.monsterX, 0.0f, 100, 1);
        Random::seed(5);
        std::vector<int> draws;
        for (int i = 0; i < 3; ++i)
            draws.push_back(Random::draw());
        Random::seed(5);
        swingAtEngagedMonster(game);
        EXPECT_EQ(Random::draw(), draws[static_cast<std::size_t>(c.draws)]);
    }
}

} // namespace
