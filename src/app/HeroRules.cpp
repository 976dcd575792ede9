/*
 * Carries out the hero's swing and his drinking at pools, both called from the key handling. They
 * use the game's pointers untested, so a level must be loaded. A swing changes the health of one
 * monster at most, while drinking goes through all pools in turn and changes only the hero's
 * health and the pools.
 */
#include "app/HeroRules.h"

#include "app/Game.h"
#include "effects/PoolList.h"
#include "hero/Hero.h"
#include "level/Level.h"
#include "monsters/MonsterManager.h"
#include "platform/Console.h"

#include <sstream>

namespace {

std::string span(float low, float value, float high)
{
    std::ostringstream text;
    text << low << ' ' << value << ' ' << high;
    return text.str();
}

} // namespace

void swingAtEngagedMonster(Game& game)
{
    Hero& hero = *game.hero;
    if (!hero.swing())
        return;
    MonsterManager& monsters = *game.monsterManager;
    const int target = findEngagedMonster(hero.position, monsters);
    if (target < 0)
        return;
    Monster& monster = *monsters.monsters[static_cast<std::size_t>(target)];
    const int damage = Hero::swingDamage(monster.defence);
    if (damage > 0)
        monster.takeDamage(static_cast<float>(damage));
}

void useHealingPools(Game& game)
{
    Hero& hero = *game.hero;
    const auto& pools = game.level->pools->pools;
    for (std::size_t i = 0; i < pools.size(); ++i) {
        HealingPool& pool = *pools[i];
        const float px = pool.position.x;
        const float pz = pool.position.z;
        Console::line(std::to_string(i));
        Console::line(span(px - 100.0f, hero.position.x, px + 100.0f));
        Console::line(span(pz - 100.0f, hero.position.z, pz + 100.0f));
        Console::line("");
        // Reach is a square with its edges included, and height is ignored: a pool at x 500 serves
        // a hero from x 400 to 600. Once an earlier pool has filled his health, the later ones are
        // skipped.
        const bool inReach = px - 100.0f <= hero.position.x && hero.position.x <= px + 100.0f &&
                             pz - 100.0f <= hero.position.z && hero.position.z <= pz + 100.0f;
        if (!inReach || !(hero.health < Hero::MaxHealth))
            continue;
        if (pool.healAmount + hero.health <= Hero::MaxHealth)
            hero.health += pool.drink();
        else
            hero.health = Hero::MaxHealth;
    }
}
