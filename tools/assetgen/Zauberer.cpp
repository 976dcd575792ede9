/*
 * Paints one skin for a robed caster with a staff and builds his three animated models from it. A
 * pose function, or the sampled cast keys, gives a Pose for a phase, and buildCaster turns it into
 * a skeleton and then into a mesh. addRobe reads the foot positions of the finished skeleton, so
 * the hem can be shaped only after posing. paintSkin and the mesh builders share the rectangles in
 * region and have to agree on them.
 */
#include "Zauberer.h"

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
constexpr float HeadRadius = 6.0f;

namespace region {
// These rectangles tile the 256 by 256 skin completely, so a further part needs a split rectangle
// or a larger skin.
const Rect Head{0, 0, 128, 64};
const Rect Lining{128, 0, 64, 64};
const Rect Skin{192, 0, 64, 64};
const Rect Robe{0, 64, 128, 128};
const Rect Upper{128, 64, 64, 64};
const Rect Sleeve{192, 64, 64, 64};
const Rect Hat{128, 128, 64, 64};
const Rect Beard{192, 128, 64, 64};
const Rect Wood{0, 192, 64, 64};
const Rect Orb{64, 192, 64, 64};
const Rect Gold{128, 192, 64, 64};
const Rect Boots{192, 192, 64, 64};
} // namespace region

const Rgb RobeColour = hex(0x4A2A7A);
const Rgb TrimColour = hex(0xD8B048);

BodyPlan casterPlan()
{
    BodyPlan plan;
    plan.ankleHeight = 3.5f;
    plan.shin = 17.0f;
    plan.thigh = 17.0f;
    plan.hipWidth = 4.0f;
    plan.torso = 21.0f;
    plan.shoulderWidth = 8.5f;
    plan.upperArm = 12.5f;
    plan.forearm = 11.5f;
    plan.neck = 2.5f;
    return plan;
}

// Robe cloth scattered with small golden stars.
Painter starry(Rgb base, int seed, float stars)
{
    const Painter fabric = cloth(base, seed, 6);
    return [=](float u, float v) {
        const float cu = u * stars;
        const float cv = v * stars;
        const int iu = static_cast<int>(std::floor(cu));
        const int iv = static_cast<int>(std::floor(cv));
        // Position within the cell, relative to the star's centre. For lattice values from 0 to 1
        // the centre lies between 0.25 and 0.75, so a star reaching 0.09 stays clear of the cell's
        // edges and is not cut off.
        const float su = cu - std::floor(cu) - 0.25f - 0.5f * latticeValue(iu, iv, seed);
        const float sv = cv - std::floor(cv) - 0.25f - 0.5f * latticeValue(iv, iu, seed + 1);
        // The product term pulls in the sides of a diamond and leaves four points. With stars = 10
        // the points reach 0.09 along the axes, while on the diagonal su and sv end at about 0.031
        // instead of 0.045.
        const float star = std::fabs(su) + std::fabs(sv) + 3.0f * std::fabs(su * sv) * stars;
        return star < 0.09f && latticeValue(iu, iv, seed + 2) > 0.45f ? TrimColour : fabric(u, v);
    };
}

Painter orbGlow()
{
    return [](float u, float v) {
        const float swirl = fractalNoise(u * 6 + 3.0f * v, v * 6, 91, 3, 6, 0);
        return mix(hex(0x40C8F0), hex(0xE8FFFF), swirl);
    };
}

Image paintSkin()
{
    Image image(SkinSize, SkinSize);
    image.fill({0, 0, SkinSize, SkinSize}, RobeColour);
    FaceLook look;
    look.skinColour = hex(0xD8B8A0);
    look.hairColour = hex(0xE8E8E8);
    look.eyeColour = hex(0x406080);
    look.mouthColour = hex(0x704040);
    look.beard = true;
    look.beardColour = hex(0xECECEC);
    look.hairLine = 0.8f;
    look.seed = 93;
    paintRegion(image, region::Head, face(look));
    paintRegion(image, region::Lining, cloth(hex(0x201030), 95, 4));
    paintRegion(image, region::Skin, skin(hex(0xD8B8A0), 97));
    paintRegion(image, region::Robe, band(starry(RobeColour, 99, 10.0f), 0.0f, 0.05f, TrimColour));
    paintRegion(image, region::Upper, band(starry(RobeColour, 101, 6.0f), 0.9f, 1.0f, TrimColour));
    paintRegion(image, region::Sleeve, band(starry(RobeColour, 103, 5.0f), 0.0f, 0.1f, TrimColour));
    paintRegion(image, region::Hat, band(starry(RobeColour, 105, 6.0f), 0.0f, 0.25f, hex(0x2A1848)));
    paintRegion(image, region::Beard, fur(hex(0xECECEC), 107));
    paintRegion(image, region::Wood, woodGrain(hex(0x5A3A20), 109, 3));
    paintRegion(image, region::Orb, orbGlow());
    paintRegion(image, region::Gold, metal(TrimColour, 111));
    paintRegion(image, region::Boots, leather(hex(0x2E2218), 113));
    return image;
}

// The robe falls from the waist to just above the floor; its hem follows the feet.
void addRobe(Mesh& mesh, const Skeleton& s)
{
    // The rings are given in the pelvis frame, where the floor lies at minus the pelvis height:
    // with the pelvis at 37.5 the hem is at -36. The pelvis must stay higher than 20, or the
    // second ring would pass the one at -8.
    const float floorInPelvis = -s.pelvis.t.y;
    const float feetForward = 0.5f * (s.foot[0].t.x + s.foot[1].t.x) - s.pelvis.t.x;
    // A long step widens the robe along x and the mean foot position shifts it. With the feet at
    // 10 and -6 and the pelvis at 0, stride is 16 and feetForward 2, so the hem has radius 16.8
    // about x = 1.2 and spans both feet.
    const float stride = std::fabs(s.foot[0].t.x - s.foot[1].t.x);
    LatheStyle robe;
    robe.segments = 14;
    robe.region = uvArea(region::Robe);
    robe.capStart = false;
    robe.capEnd = false;
    robe.evenRings = true;
    addLathe(mesh, s.pelvis,
             {{floorInPelvis + 1.5f, 12.0f + 0.3f * stride, 12.5f, 0.6f * feetForward},
              {floorInPelvis + 12.0f, 9.5f + 0.2f * stride, 10.5f, 0.4f * feetForward},
              {-8.0f, 7.5f, 8.8f, 0.2f * feetForward},
              {0, 6.2f, 8.0f},
              {4.0f, 5.6f, 7.4f}},
             robe);
    LatheStyle upper;
    upper.segments = 14;
    upper.region = uvArea(region::Upper);
    upper.capStart = false;
    addLathe(mesh, s.torso,
             {{1.0f, 5.6f, 7.4f}, {8.0f, 5.6f, 8.0f, 0.4f}, {15.0f, 6.0f, 9.2f, 0.6f}, {19.0f, 5.2f, 9.4f, 0.2f},
              {21.0f, 3.2f, 5.2f}},
             upper);
    // The sash stands 0.4 outside the cloth at its lower edge. Its last ring repeats height 3.0
    // with radii just inside the cloth, which closes the top with a flat ledge.
    LatheStyle sash;
    sash.segments = 14;
    sash.region = uvArea(region::Gold);
    sash.capStart = sash.capEnd = false;
    addLathe(mesh, s.torso, {{1.0f, 6.0f, 7.8f}, {3.0f, 6.0f, 7.8f}, {3.0f, 5.5f, 7.3f}}, sash);
}

void addHeadParts(Mesh& mesh, const Skeleton& s)
{
    LatheStyle neck;
    neck.segments = 8;
    neck.region = uvArea(region::Skin);
    neck.capStart = neck.capEnd = false;
    addLathe(mesh, s.neck, {{-1.5f, 2.4f, 2.4f}, {3.5f, 2.2f, 2.2f}}, neck);
    addHead(mesh, s.head, HeadRadius, uvArea(region::Head));
    const float c = 1.05f * HeadRadius;
    const float ry = 1.1f * HeadRadius;
    LatheStyle beard;
    beard.segments = 10;
    beard.region = uvArea(region::Beard);
    beard.capEnd = false;
    addLathe(mesh, s.head,
             {{c - 1.45f * ry, 0, 0, 5.0f}, {c - 1.05f * ry, 1.8f, 2.4f, 4.4f}, {c - 0.7f * ry, 2.8f, 3.8f, 3.6f},
              {c - 0.4f * ry, 3.2f, 4.6f, 2.6f}, {c - 0.2f * ry, 2.8f, 4.4f, 2.0f}},
             beard);
    LatheStyle hat;
    hat.segments = 14;
    hat.region = uvArea(region::Hat);
    hat.capStart = false;
    const float brim = c + 0.42f * ry;
    // Pairs of rings at one height make flat surfaces: the first two are the underside of the
    // brim, the next two its rim and top, 0.8 higher. From there the cone narrows to a point, and
    // the growing negative offsets bend it backwards.
    addLathe(mesh, s.head,
             {{brim, 5.4f, 4.9f}, {brim, 11.5f, 11.5f}, {brim + 0.8f, 11.5f, 11.5f}, {brim + 0.8f, 6.4f, 5.9f},
              {brim + 5.5f, 5.0f, 4.6f, -0.6f}, {brim + 10.0f, 3.2f, 3.0f, -1.8f}, {brim + 13.5f, 1.5f, 1.4f, -3.6f},
              {brim + 15.0f, 0, 0, -5.5f}},
             hat);
}

// Wide sleeves that open into bells, lined inside (the lining faces inward, so the opening does not
// show the outside's back faces as holes).
void addArms(Mesh& mesh, const Skeleton& s, const BodyPlan& plan)
{
    LatheStyle sleeve;
    sleeve.segments = 10;
    sleeve.region = uvArea(region::Sleeve);
    sleeve.capStart = false;
    LatheStyle lining = sleeve;
    lining.region = uvArea(region::Lining);
    lining.capEnd = false;
    for (int side = 0; side < 2; ++side) {
        addLimb(mesh, s.upperArm[side], plan.upperArm, 2.8f, 2.4f, uvArea(region::Upper), 8, 1.1f);
        addLathe(mesh, s.forearm[side],
                 {{-plan.forearm + 0.5f, 4.6f, 4.6f}, {-0.6f * plan.forearm, 3.4f, 3.4f}, {0, 2.6f, 2.6f},
                  {1.5f, 2.3f, 2.3f}},
                 sleeve);
        // Listed from mid-forearm down to the opening, the reverse of the sleeve's rings, which
        // turns the faces inward. At the mouth its radius is 4.3 against 4.6, so the two surfaces
        // stay apart.
        addLathe(mesh, s.forearm[side], {{-0.5f * plan.forearm, 2.6f, 2.6f}, {-plan.forearm + 0.5f, 4.3f, 4.3f}}, lining);
        addHand(mesh, s.hand[side], 1.9f, uvArea(region::Skin));
    }
}

void addLegs(Mesh& mesh, const Skeleton& s, const BodyPlan& plan)
{
    for (int side = 0; side < 2; ++side) {
        addLimb(mesh, s.shin[side], plan.shin, 2.4f, 2.0f, uvArea(region::Lining), 7);
        addFoot(mesh, s.foot[side], plan, 2.1f, uvArea(region::Boots));
    }
}

Mesh buildCaster(const Pose& pose)
{
    const BodyPlan plan = casterPlan();
    const Skeleton s = poseSkeleton(plan, pose);
    Mesh mesh;
    addRobe(mesh, s);
    addHeadParts(mesh, s);
    addArms(mesh, s, plan);
    addLegs(mesh, s, plan);
    StaffLook staff;
    staff.below = 36.0f;
    staff.above = 40.0f;
    staff.wood = uvArea(region::Wood);
    staff.orb = uvArea(region::Orb);
    staff.claw = uvArea(region::Gold);
    addStaff(mesh, s.hand[1] * Xform::translate(0, -1.8f, 0) * Xform::rotZ(-90.0f), staff);
    return mesh;
}

// Staff upright in front of the right shoulder.
Pose upright()
{
    Pose p;
    p.lean = 4.0f;
    // Swing 15 and elbow 75 add up to 90 degrees, which brings the forearm level; the staff, at
    // right angles to it, then stands upright apart from the slight lean.
    setArm(p, 1, 15.0f, 6.0f, 75.0f);
    setArm(p, 0, 5.0f, 10.0f, 20.0f);
    return p;
}

// A steady walk, the staff planted forward with every second step.
Pose runPose(float phase)
{
    const float psi = TwoPi * phase;
    Pose p = upright();
    p.lean = 8.0f;
    p.twist = 6.0f * std::sin(psi);
    p.lift = 0.8f * std::sin(psi) * std::sin(psi);
    setStride(p, psi, {0.0f, 26.0f, 8.0f, 40.0f, 0.8f, 0.0f});
    // Swing and elbow work against each other: their sum is 90 - 8 sin(psi), so the arm tilts the
    // staff by at most 8 degrees while the hand travels.
    p.shoulderSwing[1] = 20.0f - 18.0f * std::sin(psi);
    p.elbow[1] = 70.0f + 10.0f * std::sin(psi);
    p.shoulderSwing[0] = 5.0f + 20.0f * std::sin(psi);
    return p;
}

// Lift the staff overhead, then thrust it forward with the other hand open towards the target.
std::vector<PoseKey> castKeys()
{
    const Pose ready = upright();
    Pose lift = ready;
    lift.lean = -8.0f;
    lift.headPitch = -20.0f;
    setArm(lift, 1, 160.0f, 10.0f, 20.0f, 10.0f);
    setArm(lift, 0, 130.0f, 30.0f, 20.0f);
    Pose thrust = ready;
    thrust.lean = 16.0f;
    setLeg(thrust, 0, 22.0f, 20.0f);
    setLeg(thrust, 1, -14.0f, 0.0f);
    // Swing, elbow and the last angle add up to 30 instead of the 90 in upright(), so the staff
    // tips forwards; the free hand gets the opposite last angle.
    setArm(thrust, 1, 85.0f, 5.0f, 5.0f, -60.0f);
    setArm(thrust, 0, 85.0f, 5.0f, 5.0f, 60.0f);
    return {{0.0f, ready}, {0.35f, lift}, {0.52f, thrust}, {0.72f, thrust}, {1.0f, ready}};
}

// Leaning on the staff, swaying and muttering.
Pose standPose(float phase)
{
    const float psi = TwoPi * phase;
    Pose p = upright();
    p.lean = 5.0f + 2.0f * std::sin(psi);
    p.headYaw = 10.0f * std::sin(psi);
    // Two nods for one turn of the head. The factor has to be a whole number, or phase 1 would not
    // meet phase 0.
    p.headPitch = 4.0f * std::sin(2.0f * psi);
    p.roll = 1.5f * std::sin(psi);
    p.elbow[0] = 25.0f + 15.0f * std::sin(psi);
    p.shoulderSwing[0] = 10.0f + 8.0f * std::sin(psi);
    return p;
}

} // namespace

void addZaubererAssets(AssetSet& assets)
{
    const Image skin = paintSkin();
    const TgaStyle style{32, true};
    // Built once and captured by reference below, so it has to live as long as the lambda is in
    // use.
    const std::vector<PoseKey> cast = castKeys();
    addFigureModel(assets, "zauberer_running", Frames, buildCaster, runPose, skin, style);
    addFigureModel(assets, "zauberer_fighting", Frames, buildCaster, [&](float t) { return sampleKeys(cast, t); },
                   skin, style);
    addFigureModel(assets, "zauberer_standing", Frames, buildCaster, standPose, skin, style);
}

} // namespace assetgen
