/*
 * Builds a sword, a shield, a club and a staff from lathes and boxes that touch or sink into one
 * another instead of sharing vertices. The functions combine fixed measures with those of the look
 * and append to the mesh in the caller's frame. The look's rectangles are used as texture areas
 * just as they are, so a gutter has to be taken off beforehand.
 */
#include "Props.h"

#include "Primitives.h"

namespace assetgen {

void addSword(Mesh& mesh, const Xform& grip, const SwordLook& look)
{
    LatheStyle gripStyle;
    gripStyle.segments = 6;
    gripStyle.region = look.grip;
    addLathe(mesh, grip, {{-3.2f, 0.8f, 0.8f}, {0, 0.95f, 0.95f}, {3.2f, 0.8f, 0.8f}}, gripStyle);

    LatheStyle hiltStyle;
    hiltStyle.segments = 8;
    hiltStyle.region = look.hilt;
    // The pommel reaches from -5.6 to -3, so its top sits inside the end of the grip at -3.2.
    addLathe(mesh, grip, ellipsoidRings(-4.3f, 1.3f, 1.3f, 1.3f, 4), hiltStyle);
    BoxStyle guard;
    guard.sides = look.hilt;
    guard.top = look.hilt;
    guard.bottom = look.hilt;
    addBox(mesh, grip, {-4.8f, 3.2f, -0.8f}, {4.8f, 4.4f, 0.8f}, guard);

    // Four segments make a diamond cross-section: edges along x, flats facing z.
    const float w = 0.5f * look.bladeWidth;
    const float end = 4.4f + look.bladeLength;
    LatheStyle bladeStyle;
    bladeStyle.segments = 4;
    bladeStyle.region = look.blade;
    // The rings rise in order only while bladeLength is above 8; at 8 or less the third is no
    // longer above the second. The default length puts them at 4.4, 26.15, 31.4 and 33.4.
    addLathe(mesh, grip,
             {{4.4f, w, 0.45f}, {4.4f + 0.75f * look.bladeLength, 0.85f * w, 0.4f}, {end - 2.0f, 0.45f * w, 0.25f},
              {end, 0, 0}},
             bladeStyle);
}

void addShield(Mesh& mesh, const Xform& back, const ShieldLook& look)
{
    const float r = look.radius;
    LatheStyle body;
    body.segments = 16;
    body.region = look.rim;
    body.capRegion = look.face;
    body.capEnd = true;
    body.capStart = true;
    addLathe(mesh, back, {{0, 0.9f * r, 0.9f * r}, {0.6f, r, r}, {1.6f, r, r}, {2.0f, 0.93f * r, 0.93f * r}}, body);

    LatheStyle boss;
    boss.segments = 10;
    boss.region = look.boss;
    // The boss starts at 1.9, just under the face at 2.0, which hides its open end.
    boss.capStart = false;
    addLathe(mesh, back, {{1.9f, 0.26f * r, 0.26f * r}, {2.9f, 0.22f * r, 0.22f * r}, {3.6f, 0.12f * r, 0.12f * r}, {3.9f, 0, 0}},
             boss);
}

void addClub(Mesh& mesh, const Xform& grip, const ClubLook& look)
{
    const float L = look.length;
    const float R = look.headRadius;
    LatheStyle wood;
    wood.segments = 10;
    wood.region = look.wood;
    // Both ends are poles, so the caps that LatheStyle enables by default are not built. The
    // heights stay in order only for a length above 10.
    addLathe(mesh, grip,
             {{-6.0f, 0, 0}, {-5.5f, 1.3f, 1.3f}, {0, 1.4f, 1.4f}, {0.45f * L, 2.2f, 2.1f}, {0.75f * L, 0.9f * R, 0.85f * R},
              {0.92f * L, R, R}, {L - 0.8f, 0.6f * R, 0.6f * R}, {L, 0, 0}},
             wood);
    LatheStyle stud;
    stud.segments = 4;
    stud.region = look.spikes;
    stud.capStart = false;
    for (int i = 0; i < 6; ++i) {
        const float along = (i % 2 == 0) ? 0.8f * L : 0.92f * L;
        // Read from the right: the stud is tipped from +y to +x, moved out, turned about the club
        // and raised. Its open base lies half a unit deeper than 0.85 R, inside the head; with R =
        // 4.5 the tip stands 5.625 from the axis.
        const Xform place = grip * Xform::translate(0, along, 0) * Xform::rotY(60.0f * static_cast<float>(i)) *
                            Xform::translate(0.85f * R, 0, 0) * Xform::rotZ(-90.0f);
        addLathe(mesh, place, {{-0.5f, 0.9f, 0.9f}, {1.8f, 0, 0}}, stud);
    }
}

void addStaff(Mesh& mesh, const Xform& grip, const StaffLook& look)
{
    LatheStyle shaft;
    shaft.segments = 8;
    shaft.region = look.wood;
    addLathe(mesh, grip,
             {{-look.below - 0.6f, 0, 0}, {-look.below, 0.9f, 0.9f}, {0, 1.05f, 1.05f}, {look.above, 1.2f, 1.2f},
              {look.above + 1.5f, 2.0f, 2.0f}, {look.above + 2.4f, 1.4f, 1.4f}},
             shaft);
    LatheStyle orb;
    orb.segments = 12;
    orb.region = look.orb;
    // The orb's lowest point is at above + 2.4, exactly where the shaft ends.
    addLathe(mesh, grip, ellipsoidRings(look.above + 6.0f, 3.6f, 3.6f, 3.6f, 8), orb);
    LatheStyle claw;
    claw.segments = 4;
    claw.region = look.claw;
    claw.capStart = false;
    for (int i = 0; i < 3; ++i) {
        // A claw starts within the flare of the shaft and leans out by 25 degrees, which brings
        // its tip to about 5.7 from the axis and slightly above the top of the orb.
        const Xform place = grip * Xform::translate(0, look.above + 1.5f, 0) * Xform::rotY(120.0f * static_cast<float>(i)) *
                            Xform::translate(1.6f, 0, 0) * Xform::rotZ(-25.0f);
        addLathe(mesh, place, {{0, 0.7f, 0.7f}, {5.0f, 0.55f, 0.55f}, {9.0f, 0.2f, 0.2f}, {9.6f, 0, 0}}, claw);
    }
}

} // namespace assetgen
