#pragma once

#include "Mesh.h"
#include "Primitives.h"
#include "Rig.h"

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

// A limb segment hanging from its joint frame: a rounded tube of the given length and radii.
void addLimb(Mesh& mesh, const Xform& joint, float length, float rTop, float rBottom, Rect uv, int segments = 8,
             float bulge = 1.0f);

// A boot or bare foot under the ankle frame: ankleHeight deep, from heel to toe along +x.
void addFoot(Mesh& mesh, const Xform& ankle, const BodyPlan& plan, float halfWidth, Rect uv);

// A head above the neck frame: an egg of the given radius whose front (+x) is the middle of the
// region's width (u = 0.5) and whose eyes sit a little above the middle of its height.
void addHead(Mesh& mesh, const Xform& neckTop, float radius, Rect uv, int segments = 14, int bands = 10);

// A hand or fist around the end of the forearm (the hand frame's origin).
void addHand(Mesh& mesh, const Xform& hand, float radius, Rect uv);

// The key frames of a looping animation of frameCount frames: frame i shows phase i / (frameCount - 1),
// so the last frame repeats the first. The game never shows the last frame, so frames 0 to
// frameCount - 2 loop without a jump.
std::vector<Mesh> animate(int frameCount, const std::function<Mesh(float phase)>& build);

} // namespace assetgen
