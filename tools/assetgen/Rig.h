#pragma once

#include "Xform.h"

#include <vector>

namespace assetgen {

// Sizes of a two-legged figure in world units. The figure faces +x with its right side towards +z;
// index 0 of a pair is the left limb, index 1 the right one.
struct BodyPlan {
    float ankleHeight = 4.0f;  // sole to ankle joint
    float shin = 17.0f;        // knee to ankle
    float thigh = 18.0f;       // hip to knee
    float hipWidth = 4.5f;     // half the distance between the hip joints
    float torso = 22.0f;       // hip joints to the base of the neck
    float shoulderWidth = 9.5f; // half the distance between the shoulder joints
    float shoulderDrop = 3.0f; // shoulder joints below the base of the neck
    float upperArm = 13.0f;
    float forearm = 12.0f;
    float neck = 3.0f;
    float footToe = 7.0f;      // ankle to toe along the foot
    float footHeel = 2.5f;     // ankle to heel
};

// Joint angles in degrees. Swings turn a limb forward (towards +x), spreads turn it outward, knees and
// elbows bend the lower segment (knees backward, elbows forward). Ankles and wrists tilt the foot and
// the hand forward. The torso leans forward, twists to the left (about +y) and rolls to the right.
struct Pose {
    float lean = 0.0f;
    float twist = 0.0f;
    float roll = 0.0f;
    float pelvisTwist = 0.0f;
    float headPitch = 0.0f;    // nods down
    float headYaw = 0.0f;      // looks to the left
    float lift = 0.0f;         // height of the lowest sole above the floor
    float shift = 0.0f;        // pelvis moved forward
    float hipSwing[2] = {0, 0};
    float hipSpread[2] = {0, 0};
    float knee[2] = {0, 0};
    float ankle[2] = {0, 0};
    float shoulderSwing[2] = {0, 0};
    float shoulderSpread[2] = {0, 0};
    float shoulderTwist[2] = {0, 0}; // turns the arm about its own length, the hand's front outward
    float elbow[2] = {0, 0};
    float wrist[2] = {0, 0};
};

Pose lerpPose(const Pose& a, const Pose& b, float t);

// Sets the angles of one arm or one leg of a pose (side 0 left, 1 right).
void setArm(Pose& pose, int side, float swing, float spread, float elbow, float wrist = 0.0f);
void setLeg(Pose& pose, int side, float swing, float knee, float ankle = 0.0f);

// The legs of a stride: each hip swings about `centre` by `amplitude` degrees, the knee bends from
// `knee` by up to `lift` more while the leg swings forward, and the ankle tilts the foot back towards
// level by `ankleFollow` of the leg's angle, plus `ankleOffset`.
struct Stride {
    float centre = 0.0f;
    float amplitude = 30.0f;
    float knee = 15.0f;
    float lift = 50.0f;
    float ankleFollow = 0.8f;
    float ankleOffset = 0.0f;
};
// Sets both legs for the phase angle psi (radians) of the stride; the right leg is half a cycle behind.
void setStride(Pose& pose, float psi, const Stride& stride);

// A pose at a point in time of a looping animation, 0 to 1.
struct PoseKey {
    float time = 0.0f;
    Pose pose;
};

// The pose at time t (0 to 1) between the keys, eased in and out; keys are sorted by time, the first
// at 0 and the last at 1 (give it the first pose for a seamless loop).
Pose sampleKeys(const std::vector<PoseKey>& keys, float t);

// Where each part of a posed figure sits. Frames put their origin at the joint: limbs hang along -y,
// feet point along +x, the torso and head rise along +y.
struct Skeleton {
    Xform pelvis;      // between the hip joints
    Xform torso;       // same origin, turned by lean, twist and roll
    Xform neck;        // base of the neck
    Xform head;        // top of the neck
    Xform upperArm[2];
    Xform forearm[2];
    Xform hand[2];
    Xform thigh[2];
    Xform shin[2];
    Xform foot[2];
};

// Poses the figure and lifts it so that its lowest sole point is `pose.lift` above the floor.
Skeleton poseSkeleton(const BodyPlan& plan, const Pose& pose);

// Side of a limb pair along z: -1 for the left (0), +1 for the right (1).
inline float sideSign(int side) { return side == 0 ? -1.0f : 1.0f; }

} // namespace assetgen
