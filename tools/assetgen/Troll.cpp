/*
 * Paints one skin for the troll and builds three animated models that share it. For each model a
 * pose function turns a phase into a Pose, and buildTroll turns that Pose into a skeleton and sets
 * lathed body parts, limbs and a club on its joints. The poses start from stoop() and override
 * what their movement needs. The rectangles in region link skin and mesh: paintSkin paints them
 * and the mesh builders map parts onto them, so both sides must agree.
 */
#include "Troll.h"

#include "Angles.h"
#include "BodyParts.h"
#include "Faces.h"
#include "FigureModel.h"
#include "Noise.h"
#include "Props.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr int SkinSize = 256;
constexpr int Frames = 21;
constexpr float HeadRadius = 7.0f;

namespace region {
// Pixel rectangles as x, y, width and height within the 256 by 256 skin. They must not overlap, or
// a later paintRegion would overwrite an earlier one. The right half of the third row and the rows
// from 192 on are free.
const Rect Head{0, 0, 128, 64};
const Rect Limb{128, 0, 64, 64};
const Rect Tusk{192, 0, 64, 64};
const Rect Body{0, 64, 128, 64};
const Rect Fur{128, 64, 64, 64};
const Rect Wood{192, 64, 64, 64};
const Rect Iron{0, 128, 64, 64};
const Rect Hide{64, 128, 64, 64};
} // namespace region

const Rgb SkinColour = hex(0x76808C);

BodyPlan trollPlan()
{
    BodyPlan plan;
    plan.ankleHeight = 5.5f;
    plan.shin = 20.0f;
    plan.thigh = 21.0f;
    plan.hipWidth = 7.0f;
    plan.torso = 32.0f;
    plan.shoulderWidth = 15.0f;
    plan.shoulderDrop = 5.0f;
    plan.upperArm = 22.0f;
    plan.forearm = 20.0f;
    plan.neck = 1.0f;
    plan.footToe = 10.0f;
    plan.footHeel = 4.0f;
    return plan;
}

// Thick, warty hide with a paler belly.
Painter hide(float bellyWidth)
{
    const Painter base = skin(SkinColour, 71);
    const Painter warts = skin(SkinColour * 0.85f, 73);
    return [=](float u, float v) {
        // Distance from the middle of the region: 0 at u = 0.5 and 0.5 at either edge. A
        // bellyWidth of 0, as used for the limbs, keeps the test below false, so no belly is
        // painted there.
        const float front = std::fabs(u - 0.5f);
        Rgb c = base(u, v);
        if (front < bellyWidth)
            c = mix(c, c * hex(0xFFE8C8) * 1.15f, smoothstep(bellyWidth, bellyWidth * 0.6f, front));
        const float patch = fractalNoise(u * 6, v * 6, 87, 3, 6, 0);
        c = mix(c, c * hex(0xA8B890), 0.6f * smoothstep(0.55f, 0.7f, patch));
        const float wart = valueNoise(u * 40, v * 40, 89, 40, 0);
        return wart > 0.84f ? warts(u, v) : c;
    };
}

Image paintSkin()
{
    Image image(SkinSize, SkinSize);
    image.fill({0, 0, SkinSize, SkinSize}, SkinColour);
    FaceLook look;
    look.skinColour = SkinColour;
    look.hairColour = hex(0x2E2418);
    look.eyeColour = hex(0xD02010);
    look.mouthColour = hex(0x3A1810);
    look.glowingEyes = true;
    look.eyeSize = 0.7f;
    look.hairLine = 0.85f;
    look.hairBack = 0.6f;
    look.seed = 75;
    paintRegion(image, region::Head, face(look));
    paintRegion(image, region::Limb, hide(0.0f));
    paintRegion(image, region::Tusk, metal(hex(0xE8DEC0), 77));
    paintRegion(image, region::Body, hide(0.2f));
    paintRegion(image, region::Fur, fur(hex(0x5A4A3A), 79));
    paintRegion(image, region::Wood, woodGrain(hex(0x6A4A2C), 81, 4));
    paintRegion(image, region::Iron, metal(hex(0x606468), 83));
    paintRegion(image, region::Hide, band(leather(hex(0x4A3424), 85), 0.4f, 0.6f, hex(0x8A7050)));
    return image;
}

void addBody(Mesh& mesh, const Skeleton& s)
{
    LatheStyle loin;
    loin.segments = 12;
    loin.region = uvArea(region::Fur);
    loin.capEnd = false;
    addLathe(mesh, s.pelvis, {{-11.0f, 10.5f, 12.0f}, {-5.0f, 9.5f, 11.5f}, {1.0f, 9.0f, 11.5f}, {3.0f, 9.4f, 11.8f}}, loin);

    LatheStyle chest;
    chest.segments = 14;
    chest.region = uvArea(region::Body);
    chest.capStart = false;
    addLathe(mesh, s.torso,
             {{0, 8.8f, 11.2f}, {7.0f, 11.5f, 13.0f, 2.0f}, {15.0f, 11.5f, 14.5f, 1.0f}, {22.0f, 10.5f, 16.5f, -1.5f},
              {27.0f, 9.0f, 16.0f, -2.5f}, {30.0f, 6.5f, 10.0f, -1.5f}, {31.5f, 3.0f, 5.0f, -0.5f}},
             chest);

    // An open tube deep enough to ring the chest, tilted into a diagonal band. At the front it
    // reaches x = 0.5 + 12.2 = 12.7, just beyond the chest's 11.5 + 1.0 = 12.5 at height 15; a
    // smaller radius would sink it into the hide.
    LatheStyle strap;
    strap.segments = 8;
    strap.region = uvArea(region::Hide);
    strap.capStart = strap.capEnd = false;
    const Xform across = s.torso * Xform::translate(0.5f, 17.0f, 0) * Xform::rotX(-38.0f);
    addLathe(mesh, across, {{-14.0f, 12.2f, 2.0f}, {14.0f, 12.2f, 2.0f}}, strap);
}

void addHeadParts(Mesh& mesh, const Xform& neck)
{
    // The head hangs forward between the shoulders.
    const Xform head = neck * Xform::translate(3.0f, -3.0f, 0);
    addHead(mesh, head, HeadRadius, uvArea(region::Head), 14, 9);
    LatheStyle jaw;
    jaw.segments = 10;
    jaw.region = uvArea(region::Limb);
    addLathe(mesh, head * Xform::translate(2.6f, 2.4f, 0),
             ellipsoidRings(0, 0.8f * HeadRadius, 0.42f * HeadRadius, 0.9f * HeadRadius, 5), jaw);
    LatheStyle tusk;
    tusk.segments = 5;
    tusk.region = uvArea(region::Tusk);
    tusk.capStart = false;
    for (int side = 0; side < 2; ++side) {
        // The same sign drives the sideways offset and the rotX tilt, so the tusks mirror each
        // other and lean outwards. rotZ is applied first and tips them forwards.
        const Xform place = head * Xform::translate(0.95f * HeadRadius + 1.0f, 3.0f, sideSign(side) * 3.2f) *
                            Xform::rotX(sideSign(side) * 15.0f) * Xform::rotZ(-20.0f);
        addLathe(mesh, place, {{0, 1.0f, 1.0f}, {2.5f, 0.75f, 0.75f, 0.3f}, {4.8f, 0, 0, 1.0f}}, tusk);
    }
}

void addLimbs(Mesh& mesh, const Skeleton& s, const BodyPlan& plan)
{
    for (int side = 0; side < 2; ++side) {
        addLimb(mesh, s.upperArm[side], plan.upperArm, 5.8f, 4.4f, uvArea(region::Limb), 10, 1.15f);
        addLimb(mesh, s.forearm[side], plan.forearm, 5.0f, 3.8f, uvArea(region::Limb), 10, 1.2f);
        addHand(mesh, s.hand[side], 4.2f, uvArea(region::Limb));
        addLimb(mesh, s.thigh[side], plan.thigh, 6.5f, 4.8f, uvArea(region::Limb), 10, 1.1f);
        addLimb(mesh, s.shin[side], plan.shin, 5.0f, 4.0f, uvArea(region::Limb), 10, 1.1f);
        addFoot(mesh, s.foot[side], plan, 4.2f, uvArea(region::Limb));
    }
}

// Makes the whole mesh anew for one pose. The parts, rings and segments asked for here do not
// depend on the pose, so frames differ in positions and not in layout; keep this when adding
// parts.
Mesh buildTroll(const Pose& pose)
{
    const BodyPlan plan = trollPlan();
    const Skeleton s = poseSkeleton(plan, pose);
    Mesh mesh;
    addBody(mesh, s);
    addHeadParts(mesh, s.neck);
    addLimbs(mesh, s, plan);
    ClubLook club;
    club.wood = uvArea(region::Wood);
    club.spikes = uvArea(region::Iron);
    // rotZ(-90) turns the club's y axis onto the hand's x axis, so it sticks out at right angles
    // to the forearm, 3.2 units below the hand joint.
    addClub(mesh, s.hand[1] * Xform::translate(0, -3.2f, 0) * Xform::rotZ(-90.0f), club);
    return mesh;
}

Pose stoop()
{
    Pose p;
    p.lean = 18.0f;
    p.headPitch = -18.0f;
    for (int side = 0; side < 2; ++side) {
        p.hipSpread[side] = 9.0f;
        setLeg(p, side, 5.0f, 12.0f);
        setArm(p, side, 10.0f, 18.0f, 20.0f);
    }
    return p;
}

// A heavy, rolling stride: one step per leg per loop, the club carried forward.
Pose runPose(float phase)
{
    const float psi = TwoPi * phase;
    Pose p = stoop();
    p.twist = 10.0f * std::sin(psi);
    p.roll = 5.0f * std::sin(psi);
    // The squared sine peaks twice per loop, at phase 0.25 and 0.75, so the body rises once per
    // step and the lift never goes below 0.
    p.lift = 1.2f * std::sin(psi) * std::sin(psi);
    setStride(p, psi, {5.0f, 24.0f, 12.0f, 40.0f, 0.8f, -5.0f});
    setArm(p, 0, 10.0f - 25.0f * std::sin(psi), 18.0f, 25.0f);
    setArm(p, 1, 25.0f + 15.0f * std::sin(psi), 18.0f, 55.0f, 15.0f);
    return p;
}

// Raise the club high with both hands and smash it down in front.
std::vector<PoseKey> fightKeys()
{
    Pose ready = stoop();
    setLeg(ready, 0, 18.0f, 20.0f);
    setLeg(ready, 1, -8.0f, 20.0f);
    setArm(ready, 1, 30.0f, 18.0f, 55.0f);
    setArm(ready, 0, 25.0f, 18.0f, 40.0f);
    Pose raised = ready;
    raised.lean = 0.0f;
    raised.headPitch = -25.0f;
    setArm(raised, 1, 165.0f, 8.0f, 45.0f);
    setArm(raised, 0, 150.0f, 5.0f, 50.0f);
    Pose smash = ready;
    smash.lean = 34.0f;
    smash.knee[0] = 35.0f;
    smash.knee[1] = 30.0f;
    setArm(smash, 1, 70.0f, 5.0f, 0.0f, -70.0f);
    setArm(smash, 0, 60.0f, 18.0f, 10.0f);
    // Raising takes 0.35 of the loop and the blow 0.15, about three of the 21 frames. The repeated
    // smash key holds the pose until 0.68, and ending on ready lets the loop close without a jump.
    return {{0.0f, ready}, {0.35f, raised}, {0.5f, smash}, {0.68f, smash}, {1.0f, ready}};
}

// Heavy breathing with the club's head resting on the floor.
Pose standPose(float phase)
{
    const float psi = TwoPi * phase;
    Pose p = stoop();
    p.lean = 16.0f + 3.0f * std::sin(psi);
    p.headYaw = 12.0f * std::sin(psi);
    p.roll = 2.0f * std::sin(psi);
    p.shoulderSpread[0] = 20.0f + 2.0f * std::sin(psi);
    // Reads the spread set on the line above, so both arms widen together with the breath; the two
    // lines must stay in this order.
    setArm(p, 1, 20.0f, p.shoulderSpread[0], 10.0f, -65.0f);
    return p;
}

} // namespace

void addTrollAssets(AssetSet& assets)
{
    const Image skin = paintSkin();
    const TgaStyle style{24, true};
    const std::vector<PoseKey> fight = fightKeys();
    addFigureModel(assets, "troll_running", Frames, buildTroll, runPose, skin, style);
    addFigureModel(assets, "troll_fighting", Frames, buildTroll, [&](float t) { return sampleKeys(fight, t); }, skin,
                   style);
    addFigureModel(assets, "troll_standing", Frames, buildTroll, standPose, skin, style);
}

} // namespace assetgen
