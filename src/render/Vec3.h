#pragma once

#include <cmath>

// A point or direction in world units (single precision). Header-only: the readers of outside data use it
// without the rest of the renderer.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Vec3() = default;
    Vec3(float x, float y, float z) : x(x), y(y), z(z) {}

    void add(float dx, float dy, float dz)
    {
        x += dx;
        y += dy;
        z += dz;
    }
    // Scales to length 1 in place; a zero vector stays zero.
    void normalize()
    {
        const float length = std::sqrt(x * x + y * y + z * z);
        if (length == 0.0f)
            return;
        x /= length;
        y /= length;
        z /= length;
    }
};
