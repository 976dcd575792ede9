/*
 * Works out the six planes of the view from the GL matrices and tests points and boxes against
 * them. extract() reads the current matrices and hands them to extractFrom, which fills the planes
 * that the three tests read. The planes stay as they are until the next extraction, so that has to
 * follow a change of camera.
 */
#include "render/Frustum.h"

#include "platform/Gl.h"

#include <cmath>

void Frustum::extract()
{
    float projection[16];
    float modelView[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    extractFrom(projection, modelView);
}

void Frustum::extractFrom(const float p[16], const float m[16])
{
    float k[16];
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            // Column-major product projection * modelView, which takes world coordinates straight
            // to clip space.
            k[4 * i + j] = m[4 * i + 0] * p[0 + j] + m[4 * i + 1] * p[4 + j] + m[4 * i + 2] * p[8 + j] +
                           m[4 * i + 3] * p[12 + j];
        }
    }
    // Row r of the combined matrix, component c.
    auto row = [&k](int r, int c) { return k[4 * c + r]; };
    // Clip space keeps -w <= x <= w, so w - x >= 0 gives the right plane and w + x >= 0 the left;
    // y and z work alike.
    for (int c = 0; c < 4; ++c) {
        planes[Right][c] = row(3, c) - row(0, c);
        planes[Left][c] = row(3, c) + row(0, c);
        planes[Bottom][c] = row(3, c) + row(1, c);
        planes[Top][c] = row(3, c) - row(1, c);
        planes[Far][c] = row(3, c) - row(2, c);
        planes[Near][c] = row(3, c) + row(2, c);
    }
    for (float* plane : planes) {
        // A normal of length 1 turns the plane equation into a distance in world units, as Margin
        // is.
        const float length = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
        for (int c = 0; c < 4; ++c)
            plane[c] /= length;
    }
}

bool Frustum::containsPoint(float x, float y, float z) const
{
    for (const float* plane : planes) {
        // Negative is outside: -24 still passes, -25 does not.
        const float distance = plane[0] * x + plane[1] * y + plane[2] * z + plane[3];
        // Written so that a distance that is not a number passes.
        if (distance <= -Margin)
            return false;
    }
    return true;
}

bool Frustum::intersectsBox(float x, float y, float z, float dx, float dy, float dz) const
{
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of corner pick the offsets: corner 5 (binary 101) adds dx and dz but not dy.
        const float cx = x + ((corner & 1) ? dx : 0.0f);
        const float cy = y + ((corner & 2) ? dy : 0.0f);
        const float cz = z + ((corner & 4) ? dz : 0.0f);
        if (containsPoint(cx, cy, cz))
            return true;
    }
    return false;
}

bool Frustum::excludesBox(float x, float y, float z, float dx, float dy, float dz) const
{
    // A single plane must have all eight corners outside; corners outside different planes prove
    // nothing, as the box may still cross the view.
    for (const float* plane : planes) {
        bool allOutside = true;
        for (int corner = 0; corner < 8 && allOutside; ++corner) {
            const float cx = x + ((corner & 1) ? dx : 0.0f);
            const float cy = y + ((corner & 2) ? dy : 0.0f);
            const float cz = z + ((corner & 4) ? dz : 0.0f);
            // Written so that a distance that is not a number keeps the box.
            allOutside = plane[0] * cx + plane[1] * cy + plane[2] * cz + plane[3] <= -Margin;
        }
        if (allOutside)
            return true;
    }
    return false;
}
