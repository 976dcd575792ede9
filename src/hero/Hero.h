#pragma once

#include "hero/ActorState.h"
#include "hero/HeroStatus.h"
#include "hero/MoveDirection.h"
#include "models/ModelSet.h"
#include "render/DrawStats.h"
#include "render/RenderMode.h"
#include "render/Vec3.h"

#include <cstdint>
#include <memory>

// The player's figure: walks with wall collision, turns, swings, wins in the goal cell. Whom a swing
// reaches is settled by the game around him. Times come from Clock::now() unless given.
class Hero {
public:
    static constexpr float MaxHealth = 50.0f;

    // Loads "hero_running" and "hero_fighting" (each with its console line).
    Hero();
    ~Hero();
    Hero(const Hero&) = delete;
    Hero& operator=(const Hero&) = delete;

    // The state gate: refused (false) until 1 s after a change into Fighting.
    bool setState(ActorState newState, float now);
    // One walking step of 150 / frameRate units, taken only when the 30 x 30 square around the
    // new position lies in free cells of the grid.
    void move(MoveDirection direction, float frameRate, const std::uint8_t* grid, int rows, int cols);
    // One 3-degree turn step, at most one per 0.02 s.
    void turn(int sign, float now);
    // One swing: the fighting pose, with its animation from the start, when the state gate lets it through.
    // True when the swing may also deal damage: more than 1 s after the last swing that could.
    bool swing();
    // What a swing does against a defence: (r2 mod 7) - (r1 mod defence) + 1 from two random draws, r1
    // first; 0 or less misses. A defence below 1 counts as 1.
    static int swingDamage(int defence);
    // Animation, fight release and goal test for this frame.
    HeroStatus update(float animationTime);
    DrawStats draw(RenderMode mode);
    // What draw reports, with draw's effect on the state, without drawing.
    DrawStats countDraw(RenderMode mode);

    // Facing direction (cos heading, 0, -sin heading).
    Vec3 facing() const;

    Vec3 position{0.0f, 0.0f, 0.0f};
    std::unique_ptr<ModelSet> runningModels;
    std::unique_ptr<ModelSet> fightingModels;
    Vec3 startPosition{1.0f, 0.0f, 1.0f};
    Vec3 goalCell{999.0f, 999.0f, 999.0f};
    float heading = 360.0f;
    float lastAttackTime = 0.0f;
    ActorState state = ActorState::Standing;
    float lastStateChangeTime = 0.0f;
    float lastTurnTime = 0.0f;
    float health = MaxHealth;

private:
    // The figure a draw shows: the running one while running; otherwise the hero counts as fighting from
    // this draw on.
    ModelSet& figureToDraw();
};
