/*
 * Does the matrix work of Xform: building rotations and translations, chaining them and applying
 * them to points and directions.
 */
#include "Xform.h"

#include "Angles.h"

#include <cmath>

namespace assetgen {

namespace {

// The two axes after `axis` in cyclic order span the plane that turns. For axis 1 they are z and
// x, so a positive angle turns z towards x.
Xform rotation(int axis, float degrees)
{
    const float c = std::cos(degrees * DegreesToRadians);
    const float s = std::sin(degrees * DegreesToRadians);
    const int a = (axis + 1) % 3;
    const int b = (axis + 2) % 3;
    Xform r;
    r.m[a][a] = c;
    r.m[a][b] = -s;
    r.m[b][a] = s;
    r.m[b][b] = c;
    return r;
}

} // namespace

V3 Xform::apply(V3 p) const
{
    return applyDirection(p) + t;
}

V3 Xform::applyDirection(V3 d) const
{
    return {m[0][0] * d.x + m[0][1] * d.y + m[0][2] * d.z, m[1][0] * d.x + m[1][1] * d.y + m[1][2] * d.z,
            m[2][0] * d.x + m[2][1] * d.y + m[2][2] * d.z};
}

Xform Xform::operator*(const Xform& b) const
{
    Xform r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = m[i][0] * b.m[0][j] + m[i][1] * b.m[1][j] + m[i][2] * b.m[2][j];
    // b acts first, so its offset is itself rotated and shifted by this transform; adding the two
    // offsets would ignore the rotation.
    r.t = apply(b.t);
    return r;
}

Xform Xform::translate(float x, float y, float z)
{
    Xform r;
    r.t = {x, y, z};
    return r;
}

// Right-handed rotations: rotX turns y towards z, rotY turns z towards x, rotZ turns x towards y.
Xform Xform::rotX(float degrees) { return rotation(0, degrees); }
Xform Xform::rotY(float degrees) { return rotation(1, degrees); }
Xform Xform::rotZ(float degrees) { return rotation(2, degrees); }

} // namespace assetgen
