/*
 * Simulates and draws the spark cloud of one fireball. Offsets are relative to the fireball's
 * centre, so the cloud travels with it without being told where it is. Each accepted step moves
 * the living particles, ages them and, when one dies, picks its next life from the two flags.
 * Drawing just sends coloured quads; the caller sets up texture, blending and matrix.
 */
#include "effects/FireParticleSystem.h"
#include "platform/Random.h"

namespace {

constexpr double StepInterval = 0.01; // seconds between particle steps

// A fresh random integer from the game's one source.
int draw()
{
    return Random::draw();
}

// Outward sparks that rise: the spread of a new cloud and of a burst.
void startSpark(FireParticle& p, float fadeBase)
{
    // The offset is left alone: the constructor zeroes it first, and a burst keeps the place of
    // death.
    p.alive = true;
    p.life = 1.0f;
    // Fade runs from 0.008 to 0.107, so a spark lasts from about 125 steps down to 10.
    p.fade = static_cast<float>(draw() % 100) / 1000.0f + fadeBase;
    p.velocity[0] = static_cast<float>((draw() % 50 - 26) * 10);
    p.velocity[1] = static_cast<float>((draw() % 50 - 25) * 10);
    p.velocity[2] = static_cast<float>((draw() % 50 - 25) * 10);
    p.acceleration[0] = 0.0f;
    p.acceleration[1] = 0.8f;
    p.acceleration[2] = 0.0f;
}

// A short-lived particle leaving the centre of a flying fireball.
void startFlame(FireParticle& p)
{
    p.alive = true;
    p.life = 1.0f;
    p.fade = static_cast<float>(draw() % 100) / 1000.0f + 0.01f;
    for (float& o : p.offset)
        o = 0.0f;
    p.velocity[0] = static_cast<float>(draw() % 180 - 90);
    p.velocity[1] = static_cast<float>(draw() % 160 - 80);
    p.velocity[2] = static_cast<float>(draw() % 160 - 80);
    for (float& a : p.acceleration)
        a = 0.0f;
}

} // namespace

FireParticleSystem::FireParticleSystem(float t, const TextureSet* fireTexture) : lastUpdateTime(t), texture(fireTexture)
{
    for (FireParticle& p : particles) {
        for (float& o : p.offset)
            o = 0.0f;
        startSpark(p, 0.008f);
    }
}

void FireParticleSystem::step(bool expired, bool hit, float now)
{
    // However long the pause since the last step, one call makes a single step; missed time is not
    // caught up.
    if (!(static_cast<double>(now) > static_cast<double>(lastUpdateTime) + StepInterval))
        return;
    lastUpdateTime = now;
    // At slowdown 2 the divisor is 2000, so a velocity of 200 moves a particle 0.1 units per step.
    const float divisor = 1000.0f * slowdown;
    for (FireParticle& p : particles) {
        if (!p.alive)
            continue;
        for (int axis = 0; axis < 3; ++axis) {
            p.offset[axis] += p.velocity[axis] / divisor;
            p.velocity[axis] += p.acceleration[axis];
        }
        p.life -= p.fade;
        if (p.life < 0.0f) {
            p.alive = false;
            // Rebirth is decided only in the step a particle dies. One that dies now stays dead,
            // because later steps skip it, and the cloud thins out.
            if (expired)
                continue;
            if (hit)
                startSpark(p, 0.008f); // reborn where it died
            else
                startFlame(p);
        }
    }
}

void FireParticleSystem::draw() const
{
    for (const FireParticle& p : particles) {
        if (!p.alive)
            continue;
        const float x = p.offset[0];
        const float y = p.offset[1];
        const float z = p.offset[2];
        glColor4f(1.0f, 0.6f, 0.3f, p.life);
        // The corners zigzag as a strip needs. They are counter-clockwise seen from +z, so with
        // front faces culled the quad shows from its -z side.
        glBegin(GL_TRIANGLE_STRIP);
        glTexCoord2f(1.0f, 1.0f);
        glVertex3f(x + 0.5f, y + 0.5f, z);
        glTexCoord2f(0.0f, 1.0f);
        glVertex3f(x - 0.5f, y + 0.5f, z);
        glTexCoord2f(1.0f, 0.0f);
        glVertex3f(x + 0.5f, y - 0.5f, z);
        glTexCoord2f(0.0f, 0.0f);
        glVertex3f(x - 0.5f, y - 0.5f, z);
        glEnd();
    }
}

int FireParticleSystem::aliveCount() const
{
    int count = 0;
    for (const FireParticle& p : particles)
        count += p.alive ? 1 : 0;
    return count;
}
