#pragma once

#include <cstdint>

// What a draw call sent to GL: three vertices per triangle for models, {0, 0} for nothing.
struct DrawStats {
    std::int32_t vertices = 0;
    std::int32_t triangles = 0;

    DrawStats& operator+=(const DrawStats& other)
    {
        vertices += other.vertices;
        triangles += other.triangles;
        return *this;
    }
    bool operator==(const DrawStats& other) const
    {
        return vertices == other.vertices && triangles == other.triangles;
    }
    bool operator!=(const DrawStats& other) const { return !(*this == other); }
};
