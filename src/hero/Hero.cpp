/*
 * Moves, turns and animates the player's figure and decides when a swing may do damage. Walking
 * and swinging both pass through setState, which makes the figure hold the fighting pose for a
 * while, and update releases that pose once the attack cooldown is over. Times must come from one
 * clock, because update compares the time it is given with stamps taken from Clock::now().
 */
#include "hero/Hero.h"

#include "grid/GridView.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/Trig.h"
#include "render/Heading.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr float FightingHold = 1.0f;   // seconds the fighting pose holds the gate
constexpr float AttackCooldown = 1.0f; // seconds between swings that may deal damage
constexpr float TurnInterval = 0.02f;
constexpr float TurnStep = 3.0f;       // degrees
constexpr float StepPerSecond = 150.0f;
constexpr float HalfFootprint = 15.0f; // the hero stands on a 30 x 30 square
constexpr double Pi = 3.141592653589793;

float timerNow()
{
    return static_cast<float>(Clock::now());
}

} // namespace

Hero::Hero() : runningModels(std::make_unique<ModelSet>()), fightingModels(std::make_unique<ModelSet>())
{
    runningModels->load("hero_running", true);
    fightingModels->load("hero_fighting", true);
}

Hero::~Hero() = default;

bool Hero::setState(ActorState newState, float now)
{
    // The hold depends on the state being left: a swing accepted at 10.0 blocks every request up
    // to and including 11.0, another swing too. From the other states a later time stamp is
    // enough.
    const float hold = state == ActorState::Fighting ? FightingHold : 0.0f;
    if (!(now > lastStateChangeTime + hold))
        return false;
    lastStateChangeTime = now;
    state = newState;
    if (newState == ActorState::Fighting)
        fightingModels->resetFrames();
    return true;
}

Vec3 Hero::facing() const
{
    const double radians = heading * Pi / 180.0;
    Vec3 d(static_cast<float>(Trig::cos(radians)), 0.0f, static_cast<float>(-Trig::sin(radians)));
    d.normalize();
    return d;
}

void Hero::move(MoveDirection direction, float frameRate, const std::uint8_t* grid, int rows, int cols)
{
    // The pose changes before the wall test, so a blocked hero still runs on the spot.
    if (!setState(ActorState::Running, timerNow()))
        return;
    const float s = StepPerSecond / frameRate;
    const Vec3 d = facing();
    const float sign = direction == MoveDirection::Forward ? 1.0f : -1.0f;
    const Vec3 candidate(position.x + sign * s * d.x, position.y + sign * s * d.y, position.z + sign * s * d.z);

    const GridView view(grid, rows, cols);
    const float corners[4][2] = {{+HalfFootprint, +HalfFootprint},
                                 {-HalfFootprint, -HalfFootprint},
                                 {-HalfFootprint, +HalfFootprint},
                                 {+HalfFootprint, -HalfFootprint}};
    // The square is narrower than a cell, so its corners reach every cell it touches. One blocked
    // corner cancels the whole step; there is no sliding along walls.
    for (const auto& corner : corners) {
        if (view.blockedAt(candidate.x + corner[0], candidate.z + corner[1]))
            return;
    }
    position = candidate;
}

void Hero::turn(int sign, float now)
{
    if (!(now > lastTurnTime + TurnInterval))
        return;
    lastTurnTime = now;
    heading = Heading::wrap(heading + TurnStep * static_cast<float>(sign));
}

bool Hero::swing()
{
    const float now = timerNow();
    if (!setState(ActorState::Fighting, now))
        return false;
    if (!(now > lastAttackTime + AttackCooldown))
        return false;
    lastAttackTime = now;
    return true;
}

int Hero::swingDamage(int defence)
{
    // Separate statements fix the order of the draws. With r1 = 10, r2 = 13 and defence 4 the
    // result is 6 - 2 + 1 = 5.
    const int r1 = Random::draw();
    const int r2 = Random::draw();
    return (r2 % 7) - (r1 % std::max(1, defence)) + 1;
}

HeroStatus Hero::update(float animationTime)
{
    if (!(health > 0.0f))
        return HeroStatus::Defeated;
    runningModels->animate(animationTime);
    fightingModels->animate(animationTime);
    if (animationTime > lastAttackTime + AttackCooldown)
        setState(ActorState::Running, animationTime);

    // A goal in row 3 spans x from 250 to 350, borders included.
    const float left = goalCell.x * 100.0f - 50.0f;
    const float right = (goalCell.x + 1.0f) * 100.0f - 50.0f;
    const float near = goalCell.z * 100.0f - 50.0f;
    const float far = (goalCell.z + 1.0f) * 100.0f - 50.0f;
    if (left <= position.x && position.x <= right && near <= position.z && position.z <= far)
        return HeroStatus::GoalReached;
    return HeroStatus::Playing;
}

ModelSet& Hero::figureToDraw()
{
    // Standing ends here too. The direct assignment skips setState, so neither the state timer nor
    // the animation restarts.
    if (state != ActorState::Running)
        state = ActorState::Fighting;
    return state == ActorState::Running ? *runningModels : *fightingModels;
}

DrawStats Hero::draw(RenderMode mode)
{
    runningModels->bindSkin(0);
    return figureToDraw().draw(0, position.x, 0.0f, position.z, heading, mode);
}

DrawStats Hero::countDraw(RenderMode mode)
{
    return figureToDraw().stats(0, mode);
}
