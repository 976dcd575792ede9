#pragma once

#include "V3.h"

namespace assetgen {

// An affine transform (3x3 matrix and translation) that places a part of a model.
// Composition a * b applies b first. Angles are in degrees; builders use only rotations and
// positive scales so that the winding of the triangles survives the transform.
struct Xform {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    V3 t;

    V3 apply(V3 p) const;
    V3 applyDirection(V3 d) const;
    Xform operator*(const Xform& b) const;

    static Xform translate(float x, float y, float z);
    static Xform translate(V3 offset) { return translate(offset.x, offset.y, offset.z); }
    static Xform scale(float x, float y, float z);
    static Xform rotX(float degrees);
    static Xform rotY(float degrees);
    static Xform rotZ(float degrees);
};

} // namespace assetgen
