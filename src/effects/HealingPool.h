#pragma once

#include "effects/Ripple.h"
#include "render/DrawStats.h"
#include "render/GlTexture.h"
#include "render/RenderMode.h"
#include "render/Vec3.h"

#include <array>
#include <memory>

class Camera;
class Hero;
class MonsterManager;
class TextureSet;

// A healing pool on a 'W' cell: a water surface with falling drops and wave rings that mirrors the
// ceiling, the hero and the monsters through a 256 x 256 reflection texture.
class HealingPool {
public:
    static constexpr int GridSize = 50;
    static constexpr int ReflectionSize = 256;

    HealingPool();
    ~HealingPool();
    HealingPool(const HealingPool&) = delete;
    HealingPool& operator=(const HealingPool&) = delete;

    // The pool's real start at a cell centre: timers, reflection texture, ceiling texture.
    void init(const Vec3& position);
    // Drop and wave step; once per frame.
    void update();
    // healAmount when more than 10 s have passed since the last successful drink (restarting the wait), else 0.
    float drink();
    // The pre-pass: renders what an eye under the water sees into the reflection texture.
    DrawStats renderReflection(const Camera& camera, Hero& hero, MonsterManager& monsterManager, RenderMode mode,
                               bool culling, int rows, int cols);
    // The surface and the drop; a fixed {15000, 5000}.
    DrawStats draw();

    std::array<float, GridSize * GridSize> heights{};
    Vec3 position;
    GlTexture reflectionTexture;
    float lastDropTime = 0.0f;
    std::unique_ptr<TextureSet> ceilingTextures;
    bool dropFalling = false;
    Vec3 drop;
    float lastFallTime = 0.0f;
    std::array<Ripple, 4> rings;
    bool ripplesActive = false;
    float healAmount = 10.0f;
    float lastHealTime = 0.0f;
    float waterLevel = 25.0f;
};
