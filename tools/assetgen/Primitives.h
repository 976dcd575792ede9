#pragma once

#include "Mesh.h"
#include "Rect.h"
#include "Xform.h"

#include <vector>

namespace assetgen {

// One cross-section of a lathe: an ellipse of radii rx (along x) and rz (along z) at height y, centred
// at (cx, y, cz). Radii of 0 make a single point (a pole).
struct Ring {
    float y = 0.0f;
    float rx = 0.0f;
    float rz = 0.0f;
    float cx = 0.0f;
    float cz = 0.0f;
};

struct LatheStyle {
    int segments = 12;
    Rect region;           // s runs once around, t along the profile from its first ring
    bool capStart = true;  // closes a first ring that is not a pole with a flat cap facing -y
    bool capEnd = true;    // closes a last ring that is not a pole with a flat cap facing +y
    float seamDegrees = 180.0f; // where s wraps; 180 puts the seam at the back of a part that faces +x
    Rect capRegion;        // painted area for the caps; empty means the region itself
    bool evenRings = false; // t steps evenly from ring to ring instead of following the profile's
                            // length; needed where the profile changes between key frames, since all
                            // frames (and all animations of a figure) share one set of texture coordinates
};

// A surface of revolution through the rings, given from the bottom up (more generally, with the solid
// on the left of the profile in the (radius, y) plane), so that it faces outward.
void addLathe(Mesh& mesh, const Xform& place, const std::vector<Ring>& rings, const LatheStyle& style);

// A flat grid of nu x nv quads from origin along the edge vectors u and v; it faces the side that
// u x v points to. s follows u and t follows v across the region.
void addPatch(Mesh& mesh, const Xform& place, V3 origin, V3 u, V3 v, int nu, int nv, Rect region);

struct BoxStyle {
    int divisions = 1;     // quads per edge on every face
    Rect sides;            // each side face: s left to right seen from outside, t from the bottom up
    Rect top;              // s along +z, t along +x
    Rect bottom;
    bool withBottom = true;
};

// An axis-aligned box from lo to hi (before the placement), every face with its own vertices so that
// the edges stay sharp.
void addBox(Mesh& mesh, const Xform& place, V3 lo, V3 hi, const BoxStyle& style);

// Rings of an ellipsoid centred at height cy, pole to pole, with the given number of bands.
std::vector<Ring> ellipsoidRings(float cy, float rx, float ry, float rz, int bands);
// Rings of a rounded limb hanging from its joint at y = 0 down to y = -length, radius rTop at the joint
// and rBottom at the far end, swelling by `bulge` in the middle.
std::vector<Ring> limbRings(float length, float rTop, float rBottom, float bulge = 1.0f);

} // namespace assetgen
