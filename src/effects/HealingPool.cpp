/*
 * Simulates a pool whose surface is stirred by falling drops, and renders what it mirrors. update
 * cycles through waiting, a falling drop and four spreading rings, and writes the result into a
 * height grid. renderReflection fills a texture with the figures and the ceiling seen from under
 * the water, and draw then stretches that texture over the height grid. init needs a current GL
 * context and must come before either kind of drawing, while reset touches just the simulation.
 * Drinking has its own timer and does not depend on the waves.
 */
#include "effects/HealingPool.h"

#include "platform/Clock.h"
#include "platform/DataPaths.h"
#include "platform/Gl.h"
#include "platform/Random.h"
#include "render/Camera.h"
#include "render/Frustum.h"
#include "render/GlFramebuffer.h"
#include "textures/TextureSet.h"

#include <GL/glu.h>

namespace {

constexpr double DropInterval = 5.0;   // seconds from one drop's start to the next at the earliest
constexpr double FallInterval = 0.01;  // seconds between fall steps
constexpr double GrowInterval = 0.02;  // seconds between ring growth steps
constexpr double HealInterval = 10.0;  // seconds a pool needs between two drinks
constexpr float DropHeight = 500.0f;   // where a drop starts, also the ceiling's height
constexpr float FallStep = 5.0f;       // world units per fall step
constexpr float RingWidth = 4.0f;      // outer minus inner radius
constexpr float RingEnd = 80.0f;       // inner radius of the last ring at which the waves stop
constexpr float WaveHeight = 4.0f;     // how far a ring lifts the surface
constexpr float SimulationSpacing = 1.5f; // world units between wave grid points
constexpr float DrawSpacing = 1.8f;       // world units between drawn surface points
constexpr float DrawShift = 45.0f;        // the drawn surface and drop start this far before the position
constexpr float EyeDepth = 50.0f;         // the reflection eye under the surface
constexpr float EyeShift = 30.0f;         // ... moved towards the camera's side
constexpr float ClipDepth = 5.0f;         // figures are cut this far under the surface
constexpr float CeilingMargin = 1000.0f;  // the ceiling reaches this far beyond the level
constexpr float DropHalfSize = 1.5f;
constexpr float FarCornerStep = 0.02f;    // texture step to a quad's far corners (1 / 50)

float timer()
{
    return static_cast<float>(Clock::now());
}

} // namespace

HealingPool::HealingPool() : ceilingTextures(std::make_unique<TextureSet>()), lastHealTime(timer()) {}

HealingPool::~HealingPool() = default;

void HealingPool::init(const Vec3& where)
{
    reset(where);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    reflectionTexture = GlTexture::generate();
    glBindTexture(GL_TEXTURE_2D, reflectionTexture.get());
    // Only storage is allocated, with no pixels. It has to exist beforehand, because the copy in
    // endReflection writes into an existing image and cannot create one.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, ReflectionSize, ReflectionSize, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    ceilingTextures->load(DataPaths::texture("ceiling"));
}

void HealingPool::reset(const Vec3& where)
{
    const float now = timer();
    heights.fill(waterLevel);
    lastDropTime = now;
    position = where;
    for (Ripple& ring : rings)
        ring = Ripple{false, Vec3(), 0.0f, 0.0f, now};
    dropFalling = false;
    drop = Vec3();
    lastFallTime = now;
    // A reset counts as a drink, so the pool first heals more than 10 seconds later.
    lastHealTime = now;
    ripplesActive = false;
}

// The clock is read once, so all stages of a pass agree on the time. The stages are tested in
// order: a drop started here can fall in the same pass, and a splash raises its rings at once.
void HealingPool::update()
{
    const float now = timer();
    // The 5 seconds run from the start of the last drop, but a new one also waits until the fall
    // and the waves are over.
    if (now > lastDropTime + DropInterval && !dropFalling && !ripplesActive)
        startDrop(now);
    if (dropFalling)
        fall(now);
    if (ripplesActive) {
        // The last ring sets the end. It starts to grow when the first passes 30, so it reaches 80
        // when the first is at 110, after at least 110 * 0.02 = 2.2 seconds.
        if (rings[3].innerRadius >= RingEnd) {
            ripplesActive = false;
            dropFalling = false;
        }
        spreadRings(now);
        raiseRings();
    }
}

void HealingPool::startDrop(float now)
{
    lastDropTime = now;
    dropFalling = true;
    // Each draw gives 0 to 40, so the drop lands 15 to 55 units from the position on each axis.
    // Two separate statements fix the order of the draws; as arguments of one call their order
    // would be unspecified.
    const int dx = Random::draw() % 41;
    const int dz = Random::draw() % 41;
    drop = Vec3(position.x + 15.0f + static_cast<float>(dx), DropHeight, position.z + 15.0f + static_cast<float>(dz));
}

void HealingPool::fall(float now)
{
    // At most one 5-unit step per pass, so at low frame rates the drop falls more slowly.
    if (now >= lastFallTime + FallInterval) {
        drop.y -= FallStep;
        lastFallTime = now;
    }
    // A drop exactly at the water level does not count yet; it splashes one step later, by then
    // slightly below the surface.
    if (waterLevel > drop.y)
        splash();
}

void HealingPool::splash()
{
    dropFalling = false;
    ripplesActive = true;
    // All four rings restart as the same small disc around the point of impact; spreadRings then
    // pulls them apart.
    for (Ripple& ring : rings) {
        ring.active = true;
        ring.center = Vec3(drop.x, waterLevel, drop.z);
        ring.innerRadius = 0.0f;
        ring.outerRadius = RingWidth;
    }
    heights.fill(waterLevel);
}

void HealingPool::spreadRings(float now)
{
    if (!(now > rings[0].lastGrowTime + GrowInterval))
        return;
    // The first ring's clock paces all four; the times stored in the others are not consulted.
    rings[0].lastGrowTime = now;
    rings[0].innerRadius += 1.0f;
    rings[0].outerRadius += 1.0f;
    const float r0 = rings[0].innerRadius;
    // Each later ring follows 10 growth steps behind the one before it.
    for (int k = 1; k < 4; ++k) {
        // With the first ring at 25, the inner radii of the others are 15, 5 and 0.
        if (r0 > 10.0f * static_cast<float>(k)) {
            rings[k].innerRadius += 1.0f;
            rings[k].outerRadius += 1.0f;
        }
    }
}

// Rebuilds the whole grid from the ring radii instead of changing the old heights, so nothing is
// left over from the previous pass.
void HealingPool::raiseRings()
{
    // splash gives every ring the same centre, so the first one's serves for all.
    const Vec3& center = rings[0].center;
    for (int i = 0; i < GridSize; ++i) {
        const float dx = position.x + SimulationSpacing * static_cast<float>(i) - center.x;
        for (int j = 0; j < GridSize; ++j) {
            const float dz = position.z + SimulationSpacing * static_cast<float>(j) - center.z;
            const float d2 = dx * dx + dz * dz;
            bool onRing = false;
            for (const Ripple& ring : rings) {
                const float inner = ring.innerRadius * ring.innerRadius;
                const float outer = ring.outerRadius * ring.outerRadius;
                // Squares are compared to avoid a root, with both edges included: a point 12 units
                // out has 144, which lies between 100 and 196 for a ring from 10 to 14. A ring
                // that has not yet grown counts as a disc of radius 4.
                onRing = onRing || (inner <= d2 && d2 <= outer);
            }
            // i runs along x and j along z; drawSurface reads the grid with the same layout.
            heights[i * GridSize + j] = onRing ? waterLevel + WaveHeight : waterLevel;
        }
    }
}

float HealingPool::drink()
{
    const float now = timer();
    // A call that pays out restarts the wait whether or not the caller uses the amount, so call
    // this just when a drink is really taken.
    if (!(now > lastHealTime + HealInterval))
        return 0.0f;
    lastHealTime = now;
    return healAmount;
}

DrawStats HealingPool::renderReflection(const Camera& camera, const ReflectedFigures& figures, int rows, int cols,
                                        const GlFramebuffer* target)
{
    // Falls back to the window when there is no target or it refuses the texture; from here on a
    // null `offscreen` means the window route.
    const GlFramebuffer* offscreen = target != nullptr && target->drawInto(reflectionTexture.get()) ? target : nullptr;
    beginReflection(camera, offscreen);
    const DrawStats result = figures.draw();
    drawCeiling(rows, cols);
    endReflection(offscreen);
    return result;
}

void HealingPool::beginReflection(const Camera& camera, const GlFramebuffer* offscreen)
{
    // Drawing into the window, the scene so far goes out first; a new target ends it anyway.
    if (offscreen == nullptr)
        glFlush();
    glClearColor(0.0f, 0.1f, 0.5f, 0.0f);
    // On the window route this wipes the visible picture too, so the reflection has to be made
    // before the frame that is to be shown.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Saved by value rather than pushed: the projection stack may be only two deep.
    glGetDoublev(GL_PROJECTION_MATRIX, savedProjection);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(ReflectionFieldOfView, 1.0, ReflectionNear, ReflectionFar);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Normalised on a copy, so the camera keeps its orbit distance.
    Vec3 v = camera.orbitOffset;
    v.normalize();
    // The line of sight rises 50 units, so it cannot be parallel to the z axis used as "up". With
    // y as "up" the view would break down if the camera stood straight above the pool.
    gluLookAt(position.x + EyeShift * v.x, waterLevel - EyeDepth, position.z + EyeShift * v.z, position.x, waterLevel,
              position.z, 0.0, 0.0, 1.0);

    glViewport(0, 0, ReflectionSize, ReflectionSize);
    glColor3f(1.0f, 1.0f, 1.0f);
    glCullFace(GL_FRONT);
    const GLdouble surfaceCut[] = {0.0, 1.0, 0.0, static_cast<double>(ClipDepth - waterLevel)};
    // GL transforms a clip plane by the model-view matrix current at this call, so it must come
    // after gluLookAt for the cut to be in world coordinates.
    glClipPlane(GL_CLIP_PLANE0, surfaceCut); // y >= waterLevel - 5 in world coordinates
    glEnable(GL_CLIP_PLANE0);
}

void HealingPool::drawCeiling(int rows, int cols) const
{
    if (ceilingTextures->hasTexture())
        glBindTexture(GL_TEXTURE_2D, ceilingTextures->texture());
    // Rows extend along x and columns along z: 10 rows give an x range from -1000 to 2000. The
    // texture spans the whole area once.
    const float farX = 100.0f * static_cast<float>(rows) + CeilingMargin;
    const float farZ = 100.0f * static_cast<float>(cols) + CeilingMargin;
    glColor3f(1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(farX, DropHeight, -CeilingMargin);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-CeilingMargin, DropHeight, -CeilingMargin);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-CeilingMargin, DropHeight, farZ);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(farX, DropHeight, farZ);
    glEnd();
}

void HealingPool::endReflection(const GlFramebuffer* offscreen)
{
    // The texture must stop being the drawing target before it is used as an image.
    if (offscreen != nullptr)
        offscreen->drawIntoWindow();
    glBindTexture(GL_TEXTURE_2D, reflectionTexture.get());
    // On the window route the picture is still in the lower left corner of the window and is
    // copied into the texture just bound.
    if (offscreen == nullptr)
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, ReflectionSize, ReflectionSize);
    glDisable(GL_CLIP_PLANE0);
    glMatrixMode(GL_PROJECTION);
    // Only the projection is put back. The model-view matrix still holds the reflection's view,
    // and neither viewport nor clear colour is reset in this function, so the caller has to set
    // its own.
    glLoadMatrixd(savedProjection);
    glMatrixMode(GL_MODELVIEW);
}

// A null view means no culling. The returned figures are the same constant even when the surface
// or the drop was left out.
DrawStats HealingPool::draw(const Frustum* view)
{
    if (view == nullptr || !surfaceOutside(*view))
        drawSurface();
    // The drop is drawn untextured, and the colour is white again after it in any case.
    glBindTexture(GL_TEXTURE_2D, 0);
    if (view == nullptr || !dropOutside(*view))
        drawDrop();
    glColor3f(1.0f, 1.0f, 1.0f);
    return SurfaceStats;
}

bool HealingPool::surfaceOutside(const Frustum& view) const
{
    // GridSize points span GridSize - 1 gaps. The box is WaveHeight tall so that raised rings are
    // not culled while the flat water is out of view.
    const float span = DrawSpacing * static_cast<float>(GridSize - 1);
    return view.excludesBox(position.x - DrawShift, waterLevel, position.z - DrawShift, span, WaveHeight, span);
}

bool HealingPool::dropOutside(const Frustum& view) const
{
    return view.excludesBox(drop.x - DrawShift - DropHalfSize, drop.y, drop.z - DrawShift - DropHalfSize,
                            2.0f * DropHalfSize, 0.0f, 2.0f * DropHalfSize);
}

// Heights are computed 1.5 units apart but drawn 1.8 apart, so a ring of radius 10 appears with
// radius 12.
void HealingPool::drawSurface() const
{
    glBindTexture(GL_TEXTURE_2D, reflectionTexture.get());
    glBegin(GL_QUADS);
    glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
    glNormal3f(0.0f, 1.0f, 0.0f);
    const float firstX = position.x - DrawShift;
    const float firstZ = position.z - DrawShift;
    // Both loops stop one short, because each quad also reads the heights at i + 1 and j + 1.
    for (int i = 0; i + 1 < GridSize; ++i) {
        const float s0 = static_cast<float>(i) / GridSize;
        // FarCornerStep has to equal 1 / GridSize, or neighbouring quads would disagree on the
        // texture coordinates along their shared edge.
        const float s1 = s0 + FarCornerStep;
        const float x0 = firstX + DrawSpacing * static_cast<float>(i);
        const float x1 = firstX + DrawSpacing * static_cast<float>(i + 1);
        for (int j = 0; j + 1 < GridSize; ++j) {
            const float t0 = static_cast<float>(j) / GridSize;
            const float t1 = t0 + FarCornerStep;
            const float z0 = firstZ + DrawSpacing * static_cast<float>(j);
            const float z1 = firstZ + DrawSpacing * static_cast<float>(j + 1);
            glTexCoord2f(s0, t0);
            glVertex3f(x0, heights[i * GridSize + j], z0);
            glTexCoord2f(s1, t0);
            glVertex3f(x1, heights[(i + 1) * GridSize + j], z0);
            glTexCoord2f(s1, t1);
            glVertex3f(x1, heights[(i + 1) * GridSize + j + 1], z1);
            glTexCoord2f(s0, t1);
            glVertex3f(x0, heights[i * GridSize + j + 1], z1);
        }
    }
    glEnd();
}

// Shifted by DrawShift like the surface. The corners run clockwise seen from above, so the quad
// survives front-face culling there.
void HealingPool::drawDrop() const
{
    const float dx = drop.x - DrawShift;
    const float dz = drop.z - DrawShift;
    glBegin(GL_QUADS);
    glColor3f(0.9f, 0.9f, 0.0f);
    glVertex3f(dx - DropHalfSize, drop.y, dz - DropHalfSize);
    glVertex3f(dx + DropHalfSize, drop.y, dz - DropHalfSize);
    glVertex3f(dx + DropHalfSize, drop.y, dz + DropHalfSize);
    glVertex3f(dx - DropHalfSize, drop.y, dz + DropHalfSize);
    glEnd();
}
