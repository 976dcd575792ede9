/*
 * Reduces the state of a game to one 32-bit number, so that a recording and its replay can be
 * compared pass by pass, and sums up where the game stands for messages. The hash depends on order
 * and exact bits: adding, removing or reordering a value gives other results, which existing
 * recordings would not match.
 */
#include "demo/WorldCheck.h"

#include "app/Game.h"
#include "effects/FireballList.h"
#include "hero/Hero.h"
#include "monsters/MonsterManager.h"

#include <cstring>

namespace {

// 32-bit FNV-1a over the bit patterns of the values added.
class Fnv1a {
public:
    // Hashes raw bytes, so equal values with different bits, such as 0.0 and -0.0, count as
    // different.
    template <typename T>
    void add(const T& value)
    {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof bytes);
        for (unsigned char byte : bytes) {
            hash ^= byte;
            hash *= 16777619u;
        }
    }
    // Chosen over the template for a Vec3, so only its three components are hashed and no padding
    // bytes.
    void add(const Vec3& v)
    {
        add(v.x);
        add(v.y);
        add(v.z);
    }
    std::uint32_t value() const { return hash; }

private:
    std::uint32_t hash = 2166136261u;
};

} // namespace

std::uint32_t worldCheck(const Game& game)
{
    Fnv1a check;
    check.add(game.levelNumber);
    if (game.hero) {
        const Hero& hero = *game.hero;
        check.add(hero.position);
        check.add(hero.heading);
        check.add(hero.health);
        check.add(static_cast<int>(hero.state));
    }
    if (game.monsterManager) {
        for (const auto& monster : game.monsterManager->monsters) {
            check.add(monster->position);
            check.add(monster->heading);
            check.add(monster->health);
            check.add(static_cast<int>(monster->state));
            check.add(monster->alive);
        }
    }
    if (game.fireballs) {
        for (const Fireball& fireball : game.fireballs->fireballs) {
            check.add(fireball.position);
            check.add(fireball.flying);
        }
    }
    return check.value();
}

// Without a hero the position and health stay 0.
DemoFile::End worldEnd(const Game& game)
{
    DemoFile::End end;
    end.level = static_cast<std::uint32_t>(game.levelNumber);
    end.running = game.running;
    if (game.hero) {
        end.heroX = game.hero->position.x;
        end.heroZ = game.hero->position.z;
        end.heroHealth = game.hero->health;
    }
    return end;
}
