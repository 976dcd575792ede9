#pragma once

#include "effects/ReflectedFigures.h"
#include "effects/Ripple.h"
#include "render/DrawStats.h"
#include "render/GlTexture.h"
#include "render/Vec3.h"

#include <array>
#include <memory>

class Camera;
class Frustum;
class GlFramebuffer;
class TextureSet;

// A healing pool on a 'W' cell: a water surface with falling drops and wave rings that mirrors the
// ceiling and the figures it is handed through a 256 x 256 reflection texture.
class HealingPool {
public:
    static constexpr int GridSize = 50;
    static constexpr int ReflectionSize = 256;
    // The square projection of the pre-pass. The drawn surface, about 90 units across, seen from the eye 50
    // units under it spans about 84 degrees, so figures keep roughly their size on the water; the depth range is
    // the camera's, which reaches the ceiling at 500 across the whole tilted view.
    static constexpr double ReflectionFieldOfView = 84.0;
    static constexpr double ReflectionNear = 10.0;
    static constexpr double ReflectionFar = 3000.0;
    static constexpr DrawStats SurfaceStats{15000, 5000}; // what draw reports, whatever it drew

    HealingPool();
    ~HealingPool();
    HealingPool(const HealingPool&) = delete;
    HealingPool& operator=(const HealingPool&) = delete;

    // The pool's real start at a cell centre: reset, then the reflection texture and the ceiling texture
    // "../Textures/ceiling.tga". Needs the GL context.
    void init(const Vec3& position);
    // The part of init without GL: the surface at rest, the timers at Clock::now(), no drop, no rings.
    void reset(const Vec3& position);
    // Drop and wave step; once per frame.
    void update();
    // healAmount when more than 10 s have passed since the last successful drink (restarting the wait), else 0.
    float drink();
    // The pre-pass: renders what an eye under the water sees into the reflection texture. Uses its own
    // square projection and puts back the projection matrix in force; leaves the model-view matrix selected,
    // the reflection texture bound and the viewport at 256 x 256 (the frame sets its own afterwards). With a
    // target it draws straight into the texture through it and leaves the window alone; without one (or when
    // the target cannot take the texture) it draws into the window's lower left corner and copies that.
    // It reports what the figures' draw returns; the ceiling counts nothing.
    DrawStats renderReflection(const Camera& camera, const ReflectedFigures& figures, int rows, int cols,
                               const GlFramebuffer* target = nullptr);
    // The pre-pass in its pieces (renderReflection draws the figures between the first two):
    // clear, projection, view from under the water and the clip plane at 5 units under the surface;
    void beginReflection(const Camera& camera, const GlFramebuffer* offscreen = nullptr);
    // the ceiling quad at height 500 reaching 1000 units beyond the level on every side;
    void drawCeiling(int rows, int cols) const;
    // the copy into the reflection texture (or, after drawing into a target, the window drawn into again),
    // the clip plane off and the saved projection back.
    void endReflection(const GlFramebuffer* offscreen = nullptr);
    // The surface and the drop; a fixed {15000, 5000}. With a view, the surface or the drop that lies
    // wholly outside it is not sent to GL.
    DrawStats draw(const Frustum* view = nullptr);
    // True when no pixel of the surface can show in the view: its reflection is then not needed.
    bool surfaceOutside(const Frustum& view) const;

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

private:
    void startDrop(float now);
    void fall(float now);
    void splash();
    void spreadRings(float now);
    void raiseRings();
    void drawSurface() const;
    void drawDrop() const;
    bool dropOutside(const Frustum& view) const;

    double savedProjection[16] = {};
};
