#pragma once

// A point or direction in world units (single precision).
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Vec3() = default;
    Vec3(float x, float y, float z) : x(x), y(y), z(z) {}

    void add(float dx, float dy, float dz);
    // Scales to length 1 in place; a zero vector stays zero.
    void normalize();
};
