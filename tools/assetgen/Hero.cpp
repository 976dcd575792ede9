/*
 * Builds a sword-and-shield figure and its skin and adds them as two animated models. A phase from
 * 0 to 1 becomes a Pose through runPose or the swing keys; buildHero poses a skeleton from it and
 * hangs lathes, limbs, boxes and gear on the joints. The rectangles in region tie skin and mesh
 * together: paintSkin fills them and the mesh functions take their texture areas from them. The
 * mesh calls and ring counts must not depend on the pose, because the frames of a model share
 * triangles and texture coordinates.
 */
#include "Hero.h"

#include "Angles.h"
#include "BodyParts.h"
#include "Faces.h"
#include "FigureModel.h"
#include "Props.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr int SkinSize = 256;
constexpr int RunFrames = 25;
constexpr int FightFrames = 25;
constexpr float HeadRadius = 6.2f;

namespace region {
// The rectangles tile the 256 x 256 skin without overlap; Belt and Gold, for example, split one 64
// x 64 cell. paintRegion fills a whole rectangle, so a resized one must not reach into its
// neighbours.
const Rect Head{0, 0, 128, 64};
const Rect Metal{128, 0, 64, 64};
const Rect Skin{192, 0, 64, 64};
const Rect Tunic{0, 64, 128, 64};
const Rect Skirt{128, 64, 64, 64};
const Rect Mail{192, 64, 64, 64};
const Rect Leather{0, 128, 64, 64};
const Rect Trousers{64, 128, 64, 64};
const Rect Boots{128, 128, 64, 64};
const Rect Emblem{192, 128, 64, 64};
const Rect Blade{0, 192, 64, 64};
const Rect Belt{64, 192, 64, 32};
const Rect Gold{64, 224, 64, 32};
const Rect Wood{128, 192, 64, 64};
const Rect Grip{192, 192, 64, 64};
} // namespace region

// Ankle, shin, thigh, torso and neck add up to 63.5 units; the helmet's tip lies 14.3 above the
// head joint, which gives about 78 for the upright figure.
BodyPlan heroPlan()
{
    BodyPlan plan;
    plan.ankleHeight = 4.0f;
    plan.shin = 17.0f;
    plan.thigh = 18.0f;
    plan.torso = 22.0f;
    plan.neck = 2.5f;
    return plan;
}

// The rim test comes first, so the cross ends at the rim and the corners of the square get rim
// colour too. The cosine makes 24 notches round the rim, with brightness between 0.6 and 1.0.
Painter emblem()
{
    const Painter field = cloth(hex(0x8A1C1C), 41, 3);
    return [=](float u, float v) {
        const float du = u - 0.5f;
        const float dv = v - 0.5f;
        const float r = std::sqrt(du * du + dv * dv);
        if (r > 0.46f)
            return hex(0x9A7A30) * (0.8f + 0.2f * std::cos(std::atan2(dv, du) * 24.0f));
        if (std::fabs(du) < 0.06f || std::fabs(dv) < 0.06f)
            return hex(0xE0B840);
        return field(u, v);
    };
}

Image paintSkin()
{
    Image image(SkinSize, SkinSize);
    FaceLook look;
    look.skinColour = hex(0xD9A47E);
    look.hairColour = hex(0x5A3A1E);
    look.eyeColour = hex(0x3A6AA0);
    look.mouthColour = hex(0x8A4038);
    look.beard = true;
    look.beardColour = hex(0x5A3A1E);
    look.seed = 3;
    paintRegion(image, region::Head, face(look));
    paintRegion(image, region::Metal, metal(hex(0xB8BEC8), 5));
    paintRegion(image, region::Skin, skin(hex(0xD9A47E), 7));
    paintRegion(image, region::Tunic, band(cloth(hex(0x2A4A8A), 9), 0.0f, 0.08f, hex(0xC8A040)));
    paintRegion(image, region::Skirt, band(cloth(hex(0x2A4A8A), 10), 0.0f, 0.12f, hex(0xC8A040)));
    paintRegion(image, region::Mail, chainmail(hex(0xA8AEB8)));
    paintRegion(image, region::Leather, leather(hex(0x7A4E2A), 13));
    paintRegion(image, region::Trousers, cloth(hex(0x5A4C3E), 15, 4));
    paintRegion(image, region::Boots, band(leather(hex(0x3E2816), 17), 0.9f, 1.0f, hex(0x5E4026)));
    paintRegion(image, region::Emblem, emblem());
    paintRegion(image, region::Blade, metal(hex(0xE0E6EE), 19));
    paintRegion(image, region::Belt, band(leather(hex(0x4A2E18), 21), 0.35f, 0.65f, hex(0x6A4A28)));
    paintRegion(image, region::Gold, metal(hex(0xE0B040), 23));
    paintRegion(image, region::Wood, woodGrain(hex(0x8A6038), 25));
    paintRegion(image, region::Grip, leather(hex(0x2A1A10), 27));
    return image;
}

// The skirt widens and shifts with the thighs so that a leg swung forward does not poke through it.
std::vector<Ring> skirtRings(const Pose& pose)
{
    // With the thighs at +30 and -30 degrees, a is 0.5 and b is -0.5: the spread of 1 widens the
    // hem from 7.2 to 11.2 and the shift is 0. With both at +30 the spread is 0 and the hem moves
    // by 4. The two upper rings are constant, so the waist keeps its shape.
    const float a = std::sin(pose.hipSwing[0] * DegreesToRadians);
    const float b = std::sin(pose.hipSwing[1] * DegreesToRadians);
    const float spread = std::fabs(a - b);
    return {{-9.5f, 7.2f + 4.0f * spread, 9.6f, 4.0f * (a + b)},
            {-5.0f, 6.2f + 2.5f * spread, 8.6f, 2.0f * (a + b)},
            {0, 5.4f, 7.8f},
            {4.0f, 5.0f, 7.2f}};
}

void addTorso(Mesh& mesh, const Skeleton& s, const Pose& pose)
{
    LatheStyle hips;
    hips.segments = 14;
    hips.region = uvArea(region::Skirt);
    hips.capEnd = false;
    hips.evenRings = true;
    addLathe(mesh, s.pelvis, skirtRings(pose), hips);

    LatheStyle chest;
    chest.segments = 14;
    chest.region = uvArea(region::Tunic);
    chest.capStart = false;
    addLathe(mesh, s.torso,
             {{1.0f, 5.0f, 7.2f}, {7.0f, 5.5f, 8.2f, 0.3f}, {13.0f, 6.2f, 9.6f, 0.7f}, {17.5f, 6.0f, 10.0f, 0.5f},
              {20.5f, 5.0f, 9.2f, 0.2f}, {22.0f, 3.2f, 5.2f}},
             chest);

    LatheStyle belt;
    belt.segments = 14;
    belt.region = uvArea(region::Belt);
    belt.capStart = false;
    belt.capEnd = false;
    // The last ring repeats the height of the one before with smaller radii, which folds the top
    // edge inwards. The tunic is about 5.3 by 7.7 at that height, so the lip ends beneath it and
    // leaves no gap.
    addLathe(mesh, s.torso, {{1.5f, 5.7f, 7.9f}, {4.2f, 5.7f, 7.9f}, {4.2f, 5.1f, 7.3f}}, belt);

    LatheStyle neck;
    neck.segments = 8;
    neck.region = uvArea(region::Skin);
    neck.capStart = false;
    neck.capEnd = false;
    addLathe(mesh, s.neck, {{-1.5f, 2.7f, 2.7f}, {3.5f, 2.5f, 2.5f}}, neck);
}

// The factors 0.87, 0.66 and 0.37 are the widths of an ellipsoid at 0.5, 0.75 and 0.93 of its half
// height: sqrt(1 - 0.5 * 0.5) is about 0.87. The 1.0 to 0.8 added to them is the helmet's
// thickness. The first two rings share one height and form the flat underside of the brim; the
// last has radius 0 and closes the top.
void addHelmet(Mesh& mesh, const Xform& head)
{
    const float r = HeadRadius;
    const float c = 1.05f * r;
    const float ry = 1.1f * r;
    const float rx = 0.95f * r;
    const float rz = 0.85f * r;
    LatheStyle dome;
    dome.segments = 14;
    dome.region = uvArea(region::Metal);
    dome.capStart = false;
    const float brim = c + 0.5f * ry;
    addLathe(mesh, head,
             {{brim, 0.87f * rx, 0.87f * rz}, {brim, 0.87f * rx + 1.0f, 0.87f * rz + 1.0f},
              {brim + 1.2f, 0.84f * rx + 1.0f, 0.84f * rz + 1.0f}, {c + 0.75f * ry, 0.66f * rx + 0.9f, 0.66f * rz + 0.9f},
              {c + 0.93f * ry, 0.37f * rx + 0.8f, 0.37f * rz + 0.8f}, {c + ry + 1.0f, 0, 0}},
             dome);
    BoxStyle nasal;
    nasal.sides = uvArea(region::Metal);
    nasal.top = nasal.sides;
    nasal.bottom = nasal.sides;
    addBox(mesh, head, {0.9f * rx, c - 0.05f * ry, -0.6f}, {1.08f * rx, brim + 0.5f, 0.6f}, nasal);
}

void addArms(Mesh& mesh, const Skeleton& s)
{
    LatheStyle pauldron;
    pauldron.segments = 10;
    pauldron.region = uvArea(region::Metal);
    pauldron.capStart = false;
    for (int side = 0; side < 2; ++side) {
        addLathe(mesh, s.upperArm[side], {{-4.5f, 3.9f, 4.1f}, {-1.0f, 4.5f, 4.7f}, {1.5f, 3.8f, 4.0f}, {3.0f, 2.0f, 2.1f}, {3.5f, 0, 0}},
                 pauldron);
        // heroPlan sets no arm lengths, so 13 and 12 stand here as plain numbers, whereas addLegs
        // takes its lengths from the plan.
        addLimb(mesh, s.upperArm[side], 13.0f, 2.7f, 2.2f, uvArea(region::Mail), 8, 1.1f);
        addLimb(mesh, s.forearm[side], 12.0f, 2.3f, 1.8f, uvArea(region::Leather), 8, 1.1f);
        addHand(mesh, s.hand[side], 2.0f, uvArea(region::Skin));
    }
}

void addLegs(Mesh& mesh, const Skeleton& s, const BodyPlan& plan)
{
    for (int side = 0; side < 2; ++side) {
        addLimb(mesh, s.thigh[side], plan.thigh, 3.1f, 2.5f, uvArea(region::Trousers), 8, 1.05f);
        addLimb(mesh, s.shin[side], plan.shin, 2.9f, 2.1f, uvArea(region::Boots), 8, 1.05f);
        addFoot(mesh, s.foot[side], plan, 2.3f, uvArea(region::Boots));
    }
}

void addGear(Mesh& mesh, const Skeleton& s)
{
    SwordLook sword;
    sword.blade = uvArea(region::Blade);
    sword.hilt = uvArea(region::Gold);
    sword.grip = uvArea(region::Grip);
    addSword(mesh, s.hand[1] * Xform::translate(0, -1.6f, 0) * Xform::rotZ(-90.0f), sword);

    ShieldLook shield;
    shield.face = uvArea(region::Emblem);
    shield.rim = uvArea(region::Wood);
    shield.boss = uvArea(region::Gold);
    addShield(mesh, s.hand[0] * Xform::translate(0, -2.6f, 0) * Xform::rotX(180.0f), shield);
}

Mesh buildHero(const Pose& pose)
{
    const BodyPlan plan = heroPlan();
    const Skeleton s = poseSkeleton(plan, pose);
    Mesh mesh;
    addTorso(mesh, s, pose);
    addHead(mesh, s.head, HeadRadius, uvArea(region::Head));
    addHelmet(mesh, s.head);
    addArms(mesh, s);
    addLegs(mesh, s, plan);
    addGear(mesh, s);
    return mesh;
}

// Two strides per loop: both legs swing twice, arms against the legs.
Pose runPose(float phase)
{
    // At phase 0.125 psi is 90 degrees: the chest turns by 7 and the pelvis by -6 against it, with
    // the sword arm at 34 and the shield arm at 18. The squared sine lifts the body twice per
    // stride. Two whole turns make phases 0 and 1 the same pose, so the loop closes.
    const float psi = TwoPi * 2.0f * phase;
    Pose p;
    p.lean = 12.0f;
    p.headPitch = -8.0f;
    p.twist = 7.0f * std::sin(psi);
    p.pelvisTwist = -6.0f * std::sin(psi);
    p.lift = 1.5f * std::sin(psi) * std::sin(psi);
    setStride(p, psi, {0.0f, 32.0f, 15.0f, 60.0f, 0.8f, -10.0f});
    p.hipSpread[0] = p.hipSpread[1] = 3.0f;
    // Sword arm (right) held up in front, shield arm (left) across the body; both bob with the stride.
    setArm(p, 1, 20.0f + 14.0f * std::sin(psi), 12.0f, 75.0f, -25.0f);
    setArm(p, 0, 30.0f - 12.0f * std::sin(psi), 8.0f, 80.0f);
    return p;
}

Pose guardPose()
{
    Pose p;
    p.lean = 6.0f;
    setLeg(p, 0, 16.0f, 18.0f, 2.0f);
    setLeg(p, 1, -14.0f, 12.0f, 2.0f);
    p.hipSpread[0] = p.hipSpread[1] = 6.0f;
    setArm(p, 1, 25.0f, 15.0f, 70.0f, -10.0f);
    setArm(p, 0, 35.0f, 10.0f, 80.0f);
    return p;
}

// Guard, lift the sword behind the head, strike down in front, follow through low, recover.
std::vector<PoseKey> swingKeys()
{
    const Pose guard = guardPose();
    // The keys start as copies, so what they do not set is inherited: windUp keeps the guard's
    // legs, and follow keeps the legs, shield arm and head turn of strike.
    Pose windUp = guard;
    windUp.twist = -25.0f;
    windUp.lean = -4.0f;
    windUp.headYaw = 15.0f;
    setArm(windUp, 1, 160.0f, 20.0f, 70.0f);
    setArm(windUp, 0, 50.0f, 10.0f, 90.0f);
    Pose strike = guard;
    strike.twist = 20.0f;
    strike.lean = 20.0f;
    strike.headYaw = -10.0f;
    setLeg(strike, 0, 30.0f, 35.0f, 2.0f);
    setLeg(strike, 1, -22.0f, 15.0f, 2.0f);
    setArm(strike, 1, 85.0f, 5.0f, 5.0f, -75.0f);
    setArm(strike, 0, 20.0f, 25.0f, 80.0f);
    Pose follow = strike;
    follow.twist = 28.0f;
    follow.lean = 24.0f;
    setArm(follow, 1, 35.0f, -10.0f, 15.0f, -95.0f);
    // The blow takes 0.15 of the loop after a wind-up of 0.3, and the recovery takes 0.4. The
    // first and last keys are the same pose, so the loop has no jump.
    return {{0.0f, guard}, {0.3f, windUp}, {0.45f, strike}, {0.6f, follow}, {1.0f, guard}};
}

} // namespace

void addHeroAssets(AssetSet& assets)
{
    const Image skin = paintSkin();
    const TgaStyle style{24, false};
    const std::vector<PoseKey> swing = swingKeys();
    addFigureModel(assets, "hero_running", RunFrames, buildHero, runPose, skin, style);
    // The lambda holds swing by reference, so it may be called only while this function runs.
    addFigureModel(assets, "hero_fighting", FightFrames, buildHero, [&](float t) { return sampleKeys(swing, t); }, skin,
                   style);
}

} // namespace assetgen
