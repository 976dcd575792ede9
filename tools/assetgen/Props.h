#pragma once

#include "Mesh.h"
#include "Rect.h"
#include "Xform.h"

namespace assetgen {

// Hand-held things. Each is built along the +y axis of its frame, starting at the hand's grip point.

struct SwordLook {
    float bladeLength = 29.0f;
    float bladeWidth = 3.6f;
    Rect blade;
    Rect hilt;  // guard and pommel
    Rect grip;
};
// A sword whose grip is centred on the frame's origin; the blade's edges lie along the frame's x.
void addSword(Mesh& mesh, const Xform& grip, const SwordLook& look);

struct ShieldLook {
    float radius = 11.0f;
    Rect face;  // the front, mapped flat: the middle of the area is the middle of the shield
    Rect rim;   // the rim and the back
    Rect boss;
};
// A round shield lying on the frame's y = 0 plane with its face towards +y.
void addShield(Mesh& mesh, const Xform& back, const ShieldLook& look);

struct ClubLook {
    float length = 40.0f;
    float headRadius = 4.5f;
    Rect wood;
    Rect spikes;
};
// A club gripped at the origin, thickening towards its head at +y, with iron studs.
void addClub(Mesh& mesh, const Xform& grip, const ClubLook& look);

struct StaffLook {
    float below = 20.0f;   // shaft length below the grip
    float above = 60.0f;   // shaft length above the grip
    Rect wood;
    Rect orb;
    Rect claw;
};
// A staff through the grip point with a caged orb at its +y end.
void addStaff(Mesh& mesh, const Xform& grip, const StaffLook& look);

} // namespace assetgen
