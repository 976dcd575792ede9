/*
 * Builds body parts as lathed surfaces: each function picks rings and a texture region and appends
 * the result to the caller's mesh at a joint frame. The separate animate() samples a mesh builder
 * over one loop.
 */
#include "BodyParts.h"

namespace assetgen {

void addLimb(Mesh& mesh, const Xform& joint, float length, float rTop, float rBottom, Rect uv, int segments,
             float bulge)
{
    LatheStyle style;
    style.segments = segments;
    style.region = uv;
    addLathe(mesh, joint, limbRings(length, rTop, rBottom, bulge), style);
}

void addFoot(Mesh& mesh, const Xform& ankle, const BodyPlan& plan, float halfWidth, Rect uv)
{
    // Turned so that the lathe's axis runs along the foot (+x); the ring's x is then depth downward.
    const Xform along = ankle * Xform::rotZ(-90.0f);
    const float h = plan.ankleHeight;
    const float w = halfWidth;
    // In the four full rings the first radius and the last value add up to h, for example 0.6h +
    // 0.4h, which keeps the sole flat at ankle height below the joint. The end rings have zero
    // radii and close heel and toe.
    const std::vector<Ring> rings = {
        {-plan.footHeel - 0.6f, 0, 0, 0.55f * h},
        {-plan.footHeel, 0.5f * h, 0.8f * w, 0.5f * h},
        {0, 0.6f * h, w, 0.4f * h},
        {0.6f * plan.footToe, 0.42f * h, 1.05f * w, 0.58f * h},
        {plan.footToe, 0.25f * h, 0.8f * w, 0.75f * h},
        {plan.footToe + 0.8f, 0, 0, 0.8f * h},
    };
    LatheStyle style;
    style.segments = 8;
    style.region = uv;
    addLathe(mesh, along, rings, style);
}

void addHead(Mesh& mesh, const Xform& neckTop, float radius, Rect uv, int segments, int bands)
{
    LatheStyle style;
    style.segments = segments;
    style.region = uv;
    addLathe(mesh, neckTop, ellipsoidRings(radius * 1.05f, radius * 0.95f, radius * 1.1f, radius * 0.85f, bands), style);
}

void addHand(Mesh& mesh, const Xform& hand, float radius, Rect uv)
{
    LatheStyle style;
    style.segments = 8;
    style.region = uv;
    addLathe(mesh, hand, ellipsoidRings(-radius * 0.8f, radius * 0.8f, radius * 1.1f, radius * 0.65f, 5), style);
}

std::vector<Mesh> animate(int frameCount, const std::function<Mesh(float phase)>& build)
{
    std::vector<Mesh> frames;
    // Five frames give phases 0, 0.25, 0.5, 0.75 and 1. A single frame gets phase 0, which avoids
    // dividing by zero.
    for (int i = 0; i < frameCount; ++i)
        frames.push_back(build(frameCount > 1 ? static_cast<float>(i) / static_cast<float>(frameCount - 1) : 0.0f));
    return frames;
}

} // namespace assetgen
