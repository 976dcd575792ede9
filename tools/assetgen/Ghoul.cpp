/*
 * Generates the ghoul: one painted skin and three looping animations that share it. Each frame
 * goes from a phase to a Pose, from there to a Skeleton, and then to a Mesh put together from
 * lathed parts. The texture regions tie the two halves together, since paintSkin() paints the same
 * rectangles that the mesh functions map their parts to. The poses start from crouch(), which
 * keeps the stance alike across the animations.
 */
#include "Ghoul.h"

#include "Angles.h"
#include "BodyParts.h"
#include "Faces.h"
#include "FigureModel.h"
#include "Noise.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr int SkinSize = 256;
// Phases are 0.05 apart, the last one repeating the first.
constexpr int Frames = 21;
constexpr float HeadRadius = 5.4f;

namespace region {
// Rectangles are x, y, width and height in pixels and must not overlap. Together they fill the
// upper 128 rows of the skin; the lower half is free for more parts.
const Rect Head{0, 0, 128, 64};
const Rect Limb{128, 0, 64, 64};
const Rect Claw{192, 0, 64, 64};
const Rect Body{0, 64, 128, 64};
const Rect Rags{128, 64, 64, 64};
const Rect Dark{192, 64, 64, 64};
} // namespace region

const Rgb SkinColour = hex(0x8C9C7A);

// Sets only what differs for this figure. The remaining fields, such as the footHeel and footToe
// that addFoot reads, keep the values BodyPlan gives them.
BodyPlan ghoulPlan()
{
    BodyPlan plan;
    plan.ankleHeight = 3.5f;
    plan.shin = 17.0f;
    plan.thigh = 17.0f;
    plan.hipWidth = 4.0f;
    plan.torso = 20.0f;
    plan.shoulderWidth = 8.5f;
    plan.upperArm = 15.0f;
    plan.forearm = 14.0f;
    plan.neck = 4.0f;
    return plan;
}

// Skin stretched over ribs and a spine.
Painter ribs()
{
    const Painter base = skin(SkinColour, 51);
    return [=](float u, float v) {
        const float front = std::fabs(u - 0.5f);
        // Nine light and dark waves over the full height, of which the mask below lets through the
        // four and a half between v = 0.35 and 0.85, on the front only.
        const float rib = 0.5f + 0.5f * std::cos(v * TwoPi * 9.0f);
        const float onRibs = (v > 0.35f && v < 0.85f && front < 0.3f) ? 1.0f : 0.0f;
        // The spine lies on the texture seam, where u is 0 or 1. It darkens by 30% at the seam, by
        // 15% at u = 0.015, and not at all from 0.03 on.
        const float spine = std::max(0.0f, 1.0f - std::min(u, 1.0f - u) / 0.03f);
        return base(u, v) * (1.0f - 0.25f * rib * onRibs - 0.3f * spine);
    };
}

// A torn loincloth: frayed dark lower edge and stains.
Painter rags()
{
    const Painter cloth1 = cloth(hex(0x5E4A34), 53, 5);
    return [=](float u, float v) {
        // The edge height depends on u alone, so the cloth ends in a ragged line instead of
        // scattered holes.
        const float tear = 0.25f * valueNoise(u * 16, 0.0f, 55, 16, 0);
        if (v < tear)
            return hex(0x2A2018);
        return cloth1(u, v) * (0.7f + 0.4f * fractalNoise(u * 4, v * 4, 57, 2, 4, 0));
    };
}

Image paintSkin()
{
    Image image(SkinSize, SkinSize);
    // Gives the pixels outside the painted regions the skin colour too.
    image.fill({0, 0, SkinSize, SkinSize}, SkinColour);
    FaceLook look;
    look.skinColour = SkinColour;
    look.hairColour = hex(0x3A4030);
    look.eyeColour = hex(0xE8D020);
    look.mouthColour = hex(0x401818);
    look.glowingEyes = true;
    look.eyeSize = 0.9f;
    // Both limits lie above the largest v of 1, so no part of the head counts as hair. The hair
    // colour still matters, as the brows are drawn with it.
    look.hairLine = 1.2f;
    look.hairBack = 1.2f;
    look.teeth = true;
    look.seed = 59;
    paintRegion(image, region::Head, face(look));
    paintRegion(image, region::Limb, skin(SkinColour, 61));
    paintRegion(image, region::Claw, metal(hex(0xD8D0B0), 63));
    paintRegion(image, region::Body, ribs());
    paintRegion(image, region::Rags, rags());
    paintRegion(image, region::Dark, skin(SkinColour * 0.7f, 65));
    return image;
}

void addBody(Mesh& mesh, const Skeleton& s)
{
    LatheStyle hips;
    hips.segments = 10;
    hips.region = uvArea(region::Rags);
    // The hips stay open at the top and the chest at the bottom, where the two meet at the waist;
    // the outer ends keep their caps.
    hips.capEnd = false;
    addLathe(mesh, s.pelvis, {{-8.0f, 6.0f, 7.6f}, {-3.0f, 5.0f, 6.6f}, {3.0f, 4.2f, 5.8f}}, hips);

    LatheStyle chest;
    chest.segments = 12;
    chest.region = uvArea(region::Body);
    chest.capStart = false;
    addLathe(mesh, s.torso,
             {{0, 3.8f, 5.4f}, {6.0f, 4.2f, 6.2f, 0.4f}, {12.0f, 5.2f, 8.0f, 0.6f}, {16.5f, 5.0f, 8.6f, -0.5f},
              {19.0f, 4.0f, 7.6f, -0.8f}, {20.5f, 2.4f, 3.6f, -0.4f}},
             chest);

    LatheStyle neck;
    neck.segments = 8;
    neck.region = uvArea(region::Limb);
    neck.capStart = neck.capEnd = false;
    addLathe(mesh, s.neck, {{-1.5f, 2.2f, 2.2f}, {4.5f, 1.8f, 1.8f}}, neck);
}

void addHeadParts(Mesh& mesh, const Xform& head)
{
    addHead(mesh, head, HeadRadius, uvArea(region::Head));
    LatheStyle ear;
    ear.segments = 4;
    ear.region = uvArea(region::Dark);
    ear.capStart = false;
    for (int side = 0; side < 2; ++side) {
        // sideSign mirrors both the offset and the tilt, so one set of numbers serves both ears.
        // With a head radius of 5.4 they sit about 6.5 up and 3.8 out from the head frame.
        const Xform place = head * Xform::translate(-0.5f, 1.2f * HeadRadius, sideSign(side) * 0.7f * HeadRadius) *
                            Xform::rotX(sideSign(side) * 70.0f) * Xform::rotZ(30.0f);
        addLathe(mesh, place, {{0, 1.8f, 0.6f}, {3.5f, 1.3f, 0.4f}, {7.0f, 0, 0}}, ear);
    }
}

// Three hooked claws at the end of the hand, pointing on along the arm.
void addClaws(Mesh& mesh, const Xform& hand)
{
    LatheStyle claw;
    claw.segments = 4;
    claw.region = uvArea(region::Claw);
    claw.capStart = false;
    for (int i = 0; i < 3; ++i) {
        // The index minus 1 gives -1, 0 and 1: the middle claw is straight, and the outer two are
        // 1.1 to the side and fanned by 12 degrees.
        const float spread = 1.1f * static_cast<float>(i - 1);
        // A lathe grows along +y while the arm hangs towards -y, so the claw is turned round;
        // stopping 20 degrees short of a half turn gives it a slant.
        const Xform place = hand * Xform::translate(0.6f, -2.6f, spread) * Xform::rotZ(180.0f - 20.0f) *
                            Xform::rotX(-12.0f * static_cast<float>(i - 1));
        addLathe(mesh, place, {{0, 0.55f, 0.45f}, {2.5f, 0.4f, 0.3f}, {4.5f, 0, 0, 0.8f}}, claw);
    }
}

void addLimbs(Mesh& mesh, const Skeleton& s, const BodyPlan& plan)
{
    for (int side = 0; side < 2; ++side) {
        addLimb(mesh, s.upperArm[side], plan.upperArm, 2.1f, 1.6f, uvArea(region::Limb), 7, 1.05f);
        addLimb(mesh, s.forearm[side], plan.forearm, 1.8f, 1.3f, uvArea(region::Limb), 7, 1.1f);
        addHand(mesh, s.hand[side], 1.9f, uvArea(region::Dark));
        addClaws(mesh, s.hand[side]);
        addLimb(mesh, s.thigh[side], plan.thigh, 2.8f, 1.9f, uvArea(region::Limb), 7, 1.0f);
        addLimb(mesh, s.shin[side], plan.shin, 2.1f, 1.5f, uvArea(region::Limb), 7, 1.1f);
        addFoot(mesh, s.foot[side], plan, 1.9f, uvArea(region::Dark));
    }
}

// Adds the same parts with the same ring and segment counts for every pose. That has to stay so,
// because an MD2 model has a single triangle list for all its frames and only the vertex positions
// may change.
Mesh buildGhoul(const Pose& pose)
{
    const BodyPlan plan = ghoulPlan();
    const Skeleton s = poseSkeleton(plan, pose);
    Mesh mesh;
    addBody(mesh, s);
    addHeadParts(mesh, s.head);
    addLimbs(mesh, s, plan);
    return mesh;
}

// Hunched: the head tilted back to look ahead, knees never straight.
Pose crouch()
{
    Pose p;
    p.lean = 32.0f;
    p.headPitch = -34.0f;
    for (int side = 0; side < 2; ++side) {
        p.knee[side] = 14.0f;
        p.hipSwing[side] = 6.0f;
        p.hipSpread[side] = 6.0f;
        p.shoulderSwing[side] = 25.0f;
        p.shoulderSpread[side] = 12.0f;
        p.elbow[side] = 25.0f;
    }
    return p;
}

// A lurching lope: one stride per loop, claws reaching forward.
Pose runPose(float phase)
{
    // The angle makes one full turn per loop, so phases 0 and 1 give the same pose and the
    // animation closes.
    const float psi = TwoPi * phase;
    Pose p = crouch();
    p.lean = 36.0f;
    p.twist = 10.0f * std::sin(psi);
    p.roll = 4.0f * std::sin(psi);
    // The squared sine peaks twice per loop, at phases 0.25 and 0.75, which lifts the body by 1.8
    // once for each step.
    p.lift = 1.8f * std::sin(psi) * std::sin(psi);
    setStride(p, psi, {8.0f, 30.0f, 18.0f, 55.0f, 0.7f, -8.0f});
    for (int side = 0; side < 2; ++side) {
        // Side 1 runs half a turn behind side 0, so the arms swing in opposition, each between 33
        // and 77 degrees.
        const float leg = psi + (side == 1 ? 0.5f * TwoPi : 0.0f);
        p.shoulderSwing[side] = 55.0f - 22.0f * std::sin(leg);
        p.elbow[side] = 30.0f + 15.0f * std::cos(leg);
    }
    return p;
}

// One claw raised high and outward with the body turned away, or raked down across the front with the
// body turning after it.
Pose clawSwipe(Pose p, int side, bool raised)
{
    p.twist = sideSign(side) * (raised ? -18.0f : 20.0f);
    p.lean = raised ? 22.0f : 40.0f;
    if (raised)
        setArm(p, side, 140.0f, 35.0f, 50.0f);
    else
        setArm(p, side, 45.0f, -20.0f, 10.0f);
    return p;
}

// Right claw, then left claw.
std::vector<PoseKey> fightKeys()
{
    Pose ready = crouch();
    setLeg(ready, 0, 20.0f, 25.0f);
    setLeg(ready, 1, -10.0f, 25.0f);
    setArm(ready, 0, 50.0f, 12.0f, 40.0f);
    setArm(ready, 1, 50.0f, 12.0f, 40.0f);
    // Starts and ends with the same pose so that the loop closes. Each claw rises over 0.18 of the
    // loop and comes down in 0.12, which makes the strike faster than the wind-up; the left claw
    // repeats the right one's timing 0.45 later.
    return {{0.0f, ready},
            {0.18f, clawSwipe(ready, 1, true)},
            {0.3f, clawSwipe(ready, 1, false)},
            {0.45f, ready},
            {0.63f, clawSwipe(ready, 0, true)},
            {0.75f, clawSwipe(ready, 0, false)},
            {1.0f, ready}};
}

// Swaying, breathing and looking around.
Pose standPose(float phase)
{
    // The sines use whole multiples of this angle, which a seamless loop requires; a factor such
    // as 1.5 would make it jump at the end.
    const float psi = TwoPi * phase;
    Pose p = crouch();
    p.lean = 30.0f + 3.0f * std::sin(psi);
    p.headYaw = 20.0f * std::sin(psi);
    p.headPitch = -34.0f + 5.0f * std::sin(2.0f * psi);
    p.roll = 3.0f * std::sin(psi);
    p.shoulderSwing[0] = 22.0f + 6.0f * std::sin(psi);
    p.shoulderSwing[1] = 22.0f - 6.0f * std::sin(psi);
    p.elbow[0] = 25.0f + 8.0f * std::sin(2.0f * psi);
    p.elbow[1] = 25.0f + 8.0f * std::cos(2.0f * psi);
    return p;
}

} // namespace

void addGhoulAssets(AssetSet& assets)
{
    const Image skin = paintSkin();
    const TgaStyle style{24, true};
    const std::vector<PoseKey> fight = fightKeys();
    addFigureModel(assets, "ghoul_running", Frames, buildGhoul, runPose, skin, style);
    // Capturing the keys by reference is enough, as the frames are all built before addFigureModel
    // returns.
    addFigureModel(assets, "ghoul_fighting", Frames, buildGhoul, [&](float t) { return sampleKeys(fight, t); }, skin,
                   style);
    addFigureModel(assets, "ghoul_standing", Frames, buildGhoul, standPose, skin, style);
}

} // namespace assetgen
