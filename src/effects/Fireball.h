#pragma once

#include "effects/FireParticleSystem.h"
#include "render/Vec3.h"

#include <cstdint>
#include <memory>

// One fireball from launch to removal: flying, then burst (hit) or fading (expired).
struct Fireball {
    bool flying = true;
    Vec3 position;
    Vec3 direction;
    std::unique_ptr<FireParticleSystem> particles;
    double launchTime = 0.0;
    bool hit = false;
    bool expired = false;
    float hitTime = 0.0f;
    float expiryTime = 0.0f;
    float lastUpdateTime = 0.0f;
    std::int32_t damage = 1;
};
