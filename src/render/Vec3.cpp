/*
 * Shifts a vector by an offset and scales it to unit length.
 */
#include "render/Vec3.h"

#include <cmath>

void Vec3::add(float dx, float dy, float dz)
{
    x += dx;
    y += dy;
    z += dz;
}

void Vec3::normalize()
{
    const float sum = x * x + y * y + z * z;
    const float length = std::sqrt(sum);
    if (length == 0.0f)
        return;
    x /= length;
    y /= length;
    z /= length;
}
