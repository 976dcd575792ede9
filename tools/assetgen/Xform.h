#pragma once

#include "V3.h"

namespace assetgen {

// An affine transform (3x3 matrix and translation) that places a part of a model.
// Composition a * b applies b first. Angles are in degrees. Only rotations and translations are
// offered, so that the winding of the triangles survives every placement.
struct Xform {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    V3 t;

    V3 apply(V3 p) const;
    V3 applyDirection(V3 d) const;
    Xform operator*(const Xform& b) const;

    static Xform translate(float x, float y, float z);
    static Xform rotX(float degrees);
    static Xform rotY(float degrees);
    static Xform rotZ(float degrees);
};

} // namespace assetgen
