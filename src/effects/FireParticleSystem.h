#pragma once

#include "effects/FireParticle.h"
#include "platform/Gl.h"

#include <array>

class TextureSet;

// The cloud of 200 additive particles around one fireball.
class FireParticleSystem {
public:
    static constexpr int ParticleCount = 200;

    // Makes the particles at time t (Random::draw() per particle: fade, velocity x, y, z).
    // The fire texture is borrowed from the fireball list and must outlive the system.
    FireParticleSystem(float t, const TextureSet* fireTexture);

    // One particle step, at most one per 0.01 s; dead particles are reborn unless expired.
    void step(bool expired, bool hit, float now);
    // Draws the alive particles as camera-facing quads at the current matrix.
    void draw() const;
    int aliveCount() const;

    float slowdown = 2.0f;
    float lastUpdateTime = 0.0f;
    const TextureSet* texture = nullptr;
    std::array<FireParticle, ParticleCount> particles;
};
