/*
 * Runs each fireball through its life: flight, then a burst after a hit or a slow fade after a
 * timeout, then removal. launch appends a ball, update advances them all and sums the damage, and
 * draw shows their clouds. Times are absolute seconds, so launch and update must use the same
 * clock. The particle systems hold a bare pointer to the list's texture set, which exists from
 * construction although its image is loaded later.
 */
#include "effects/FireballList.h"

#include "platform/DataPaths.h"
#include "platform/Gl.h"
#include "platform/Random.h"
#include "textures/TextureSet.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double StepInterval = 0.01; // seconds between fireball steps
constexpr double FlightTime = 6.0;    // seconds a fireball flies before it fades
constexpr double BurstTime = 0.4;     // seconds of sparks after a hit
constexpr double FadeTime = 1.0;      // seconds of burning out before removal
constexpr float StepLength = 3.5f;    // world units per step
constexpr float HitRange = 17.5f;     // half side of the square around the hero that a fireball hits
constexpr float ParticleScale = 10.0f; // world units per particle unit

void moveOn(Fireball& f)
{
    f.position.add(f.direction.x * StepLength, f.direction.y * StepLength, f.direction.z * StepLength);
}

bool strikesHero(const Fireball& f, const Vec3& hero)
{
    // A square test on the ground plane that ignores height: a ball 17 units off on both axes
    // still strikes.
    return std::fabs(f.position.x - hero.x) < HitRange && std::fabs(f.position.z - hero.z) < HitRange;
}

void strike(Fireball& f, float now)
{
    f.flying = false;
    f.hit = true;
    f.hitTime = now;
}

} // namespace

FireballList::FireballList(int rows, int cols, const std::uint8_t* grid)
    : rows(rows), cols(cols), grid(grid), fireTexture(std::make_unique<TextureSet>())
{
}

FireballList::~FireballList() = default;

void FireballList::launch(const Vec3& start, const Vec3& direction, int damage, double time)
{
    Fireball f;
    f.position = start;
    f.direction = direction;
    f.particles = std::make_unique<FireParticleSystem>(static_cast<float>(time), fireTexture.get());
    f.launchTime = time;
    f.lastUpdateTime = static_cast<float>(time);
    // The minimum of 1 also keeps the modulus in advance from dividing by zero.
    f.damage = std::max(1, damage);
    fireballs.push_back(std::move(f));
}

float FireballList::update(const Vec3& heroPosition, double now)
{
    float total = 0.0f;
    std::size_t i = 0;
    while (i < fireballs.size()) {
        if (advance(fireballs[i], heroPosition, now, total))
            ++i;
        else
            fireballs.erase(fireballs.begin() + static_cast<std::ptrdiff_t>(i)); // the next one moves into i
    }
    return total;
}

bool FireballList::advance(Fireball& f, const Vec3& heroPosition, double now, float& total)
{
    // True here means "keep, nothing due yet". A due ball moves one step however late the pass is,
    // so 50 updates a second give 175 units per second.
    if (!(static_cast<double>(f.lastUpdateTime) + StepInterval < now))
        return true;
    const float nowF = static_cast<float>(now);
    f.lastUpdateTime = nowF;

    // Checked before the flight branch, so a ball that times out can no longer hit anything, even
    // in this step.
    if (f.launchTime + FlightTime < now && f.flying) {
        f.flying = false;
        f.expired = true;
        f.expiryTime = nowF;
    }

    if (f.flying) {
        moveOn(f);
        f.particles->step(false, false, nowF);
        if (strikesHero(f, heroPosition)) {
            // Damage is random from 1 to f.damage; a value of 4 deals 1 to 4.
            total += static_cast<float>(Random::draw() % f.damage + 1);
            strike(f, nowF);
        }
        // Tested after the hero, so a ball that reaches him inside a blocked cell still deals its
        // damage; the second strike just writes the same state again.
        if (GridView(grid, rows, cols).blockedAt(f.position.x, f.position.z))
            strike(f, nowF);
        return true;
    }

    const bool bursting = f.hit && now < static_cast<double>(f.hitTime) + BurstTime;
    const bool fading = f.expired && now < static_cast<double>(f.expiryTime) + FadeTime;
    if (bursting || fading) {
        f.particles->step(f.expired, f.hit, nowF);
        if (f.expired && !f.hit)
            moveOn(f); // a timed-out fireball drifts on while it burns out
        return true;
    }

    // A finished burst goes on to burn out, so a ball that hit is removed about 0.4 + 1.0 = 1.4
    // seconds after the hit, a timed-out one about 1 second after its expiry.
    if (f.hit && !f.expired && static_cast<double>(f.hitTime) + BurstTime < now) {
        f.expired = true;
        f.expiryTime = nowF;
    }
    return !(f.expired && static_cast<double>(f.expiryTime) + FadeTime < now);
}

void FireballList::draw(float cameraAngle)
{
    if (fireballs.empty())
        return;
    if (!fireTextureLoaded) {
        fireTexture->load(DataPaths::texture("fire"));
        fireTextureLoaded = true;
    }
    for (const Fireball& f : fireballs) {
        const TextureSet* texture = f.particles->texture;
        if (texture != nullptr && texture->hasTexture())
            glBindTexture(GL_TEXTURE_2D, texture->texture());
        glPushMatrix();
        glDisable(GL_LIGHTING);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        // Without depth writes overlapping sparks add up instead of hiding each other. Writing
        // must be on again afterwards, or a later depth clear would have no effect.
        glDepthMask(GL_FALSE);
        glTranslatef(f.position.x, f.position.y, f.position.z);
        glRotatef(cameraAngle - 180.0f, 0.0f, 1.0f, 0.0f);
        // Vertices are scaled first, then turned, then placed, so particle offsets grow tenfold
        // while the fireball's position does not.
        glScalef(ParticleScale, ParticleScale, ParticleScale);
        f.particles->draw();
        glDepthMask(GL_TRUE);
        glEnable(GL_LIGHTING);
        glDisable(GL_BLEND);
        glPopMatrix();
    }
}
