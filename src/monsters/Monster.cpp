/*
 * Moves one enemy along a route it is handed and tells the caller when it needs another. advance
 * is the per-frame entry: it ends an expired fighting pose, walks and turns, then on arrival takes
 * the next cell from path through takeNextWaypoint and steerTo, which set waypoint, direction and
 * the turn for the following frames. Position and heading change separately, so a monster can walk
 * while it is still turning. The route itself is written into path from outside.
 */
#include "monsters/Monster.h"

#include "effects/FireballList.h"
#include "grid/GridCell.h"
#include "platform/Clock.h"
#include "platform/Trig.h"
#include "render/Heading.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

constexpr float Pi = 3.14159265358979f;
constexpr double StartDelay = 3.0;     // seconds after spawning before walking and turning begin
constexpr double FightHold = 1.0;      // seconds a fighting pose lasts without a new attack
constexpr double StepInterval = 0.01;  // seconds between two walking steps at least
constexpr float ArrivalReach = 40.0f;  // units from the waypoint on each axis that count as arrived
constexpr std::int64_t NearSquared = 500 * 500;
constexpr float FireballHeight = 30.0f;

// |a - b| truncated toward zero; distances beyond any level are capped so the square cannot overflow.
std::int64_t truncatedDistance(float a, float b)
{
    const float d = std::fabs(a - b);
    // The negated test also catches NaN. Two capped distances, squared and added, give 2 * 10^18,
    // which still fits in a signed 64-bit integer.
    if (!(d < 1.0e9f))
        return 1000000000;
    return static_cast<std::int64_t>(d);
}

// Horizontal unit vector from `from` towards `to`; zero when they coincide.
Vec3 horizontalDirection(const Vec3& from, const Vec3& to)
{
    Vec3 d(to.x - from.x, 0.0f, to.z - from.z);
    d.normalize();
    return d;
}

} // namespace

Monster::Monster(int baseHealth, int baseAttack, int baseDefence, float x, float y, float z, int kindIndex,
                 const std::uint8_t* grid, int rows, int cols, bool isCaster, bool isBrute)
    : typeIndex(kindIndex), health(baseHealth), attack(baseAttack), defence(baseDefence), caster(isCaster),
      brute(isBrute), position(x, y, z), waypoint(x, y, z), pathFinder(std::make_unique<PathFinder>())
{
    if (caster) {
        health += 20;
        attack += 5;
    }
    // The brute values come last and replace health and defence outright, so a health of 7 becomes
    // 20; maxHealth is taken after both adjustments.
    if (brute) {
        attack += 10;
        health = 20;
        defence = 1;
    }
    maxHealth = health;
    // The waypoint is the spawn point and path starts empty, so the first advance counts as
    // arrived and asks for a route, even while StartDelay still holds the monster in place.
    setTarget(position);
    pathFinder->setGrid(rows, cols, grid);
    path = pathFinder->path;
    spawnTime = Clock::now();
}

Monster::~Monster() = default;

bool Monster::takeDamage(float damage)
{
    if (!alive)
        return false;
    if (std::isnan(damage))
        return health > 0;
    // Truncation favours the hit: 10 less 2.5 leaves 7, and 1 less 0.5 leaves 0 and kills. Both
    // bounds are tested before the cast because converting an out-of-range float to an integer is
    // undefined.
    const float remaining = static_cast<float>(health) - damage;
    if (remaining < 0.0f)
        health = 0;
    else if (remaining >= static_cast<float>(std::numeric_limits<std::int32_t>::max()))
        health = std::numeric_limits<std::int32_t>::max();
    else
        health = static_cast<std::int32_t>(remaining);
    if (health <= 0)
        alive = false;
    return health > 0;
}

void Monster::setTarget(const Vec3& point)
{
    waypoint = point;
    direction = horizontalDirection(position, point);
}

void Monster::steerTo(const PathNode& node)
{
    if (!alive)
        return;
    waypoint = GridCell{node.row, node.col}.centre();
    direction = horizontalDirection(position, waypoint);
    // Walking along +x gives 90 - 90 = 0 degrees, along +z 0 - 90 = -90. Both headings are then
    // wrapped, because the choice of turn compares them as plain numbers.
    targetHeading = Trig::atan2(direction.x, direction.z) * 180.0f / Pi - 90.0f;
    heading = Heading::wrap(heading);
    targetHeading = Heading::wrap(targetHeading);
    // The shorter way round; exactly half a turn goes against the sign of the difference.
    if (targetHeading > heading)
        turnDirection = targetHeading - heading < 180.0f ? 1 : 2;
    else if (targetHeading < heading)
        turnDirection = heading - targetHeading < 180.0f ? 2 : 1;
}

bool Monster::isNear(const Vec3& heroPosition) const
{
    const std::int64_t dx = truncatedDistance(heroPosition.x, position.x);
    const std::int64_t dz = truncatedDistance(heroPosition.z, position.z);
    return dx * dx + dz * dz <= NearSquared;
}

bool Monster::advance(int frameRate, const Vec3& heroPosition, double now)
{
    if (!alive)
        return false;
    if (now > static_cast<double>(lastAttackTime) + FightHold) {
        // The pose ends once: this frame asks for a new route and skips walking, and later frames
        // find Running and carry on.
        const bool wasFighting = state == ActorState::Fighting;
        state = ActorState::Running;
        if (wasFighting)
            return true;
    }
    if (now - spawnTime > StartDelay) {
        walk(frameRate);
        turn();
    }
    if (!(std::fabs(position.x - waypoint.x) <= ArrivalReach && std::fabs(position.z - waypoint.z) <= ArrivalReach))
        return false;
    if (path.empty())
        return true;
    return takeNextWaypoint(heroPosition);
}

void Monster::walk(int frameRate)
{
    if (state != ActorState::Running)
        return;
    const double timer = Clock::now();
    if (!(timer > static_cast<double>(lastStepTime) + StepInterval))
        return;
    lastStepTime = static_cast<float>(timer);
    // Whole units per step: 2 at 40 frames per second, 1 up to 80, 0 above (then the unit direction).
    const float step = frameRate > 0 ? static_cast<float>(80 / frameRate) : 0.0f;
    if (step * direction.x != 0.0f || step * direction.z != 0.0f)
        position.add(step * direction.x, step * direction.y, step * direction.z);
    else
        position.add(direction.x, direction.y, direction.z);
}

void Monster::turn()
{
    if (turnDirection == 1)
        heading += turnStep;
    else if (turnDirection == 2)
        heading -= turnStep;
    heading = Heading::wrap(heading);
    targetHeading = Heading::wrap(targetHeading);
    // The window reaches two steps to each side: with 3 degrees a step and a target of 90, a
    // heading rising from 81 stops at 84. It is not snapped to the target.
    if (targetHeading - 2.0f * turnStep <= heading && heading <= targetHeading + 2.0f * turnStep)
        turnDirection = 0;
}

bool Monster::takeNextWaypoint(const Vec3& heroPosition)
{
    const bool near = isNear(heroPosition);
    state = ActorState::Running;
    const PathNode next = path.back();
    path.pop_back();
    steerTo(next);
    // heroNear remembers the answer from the previous waypoint, so a hero who stays near causes
    // one new plan here, not one per cell; a waypoint reached with him out of range arms it again.
    if (near && !heroNear) {
        heroNear = true;
        return true;
    }
    if (!near)
        heroNear = false;
    return false;
}

void Monster::castFire(const Vec3& heroPosition, FireballList& fireballs)
{
    const Vec3 aim = horizontalDirection(position, heroPosition);
    fireballs.launch(Vec3(position.x, FireballHeight, position.z), aim, attack, static_cast<double>(lastAttackTime));
}
