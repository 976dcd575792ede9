#pragma once

#include "render/Vec3.h"

// One wave ring spreading from a drop's splash point.
struct Ripple {
    bool active = false;
    Vec3 center;
    float innerRadius = 0.0f;
    float outerRadius = 0.0f; // innerRadius + 4
    float lastGrowTime = 0.0f;
};
