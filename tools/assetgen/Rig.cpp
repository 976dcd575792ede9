/*
 * Turns joint angles into frames for the parts of a figure. Poses come from the setters, the
 * stride formula or sampled keys; poseSkeleton then chains transforms from the pelvis outward, so
 * that a joint carries the parts beyond it. It does this twice: a trial at a nominal height shows
 * where the soles end up, and the second placement corrects the hip height. Angles are in degrees,
 * except for the stride's phase.
 */
#include "Rig.h"

#include "Angles.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

float mixf(float a, float b, float t)
{
    return a + (b - a) * t;
}

void mixPair(const float (&a)[2], const float (&b)[2], float t, float (&out)[2])
{
    out[0] = mixf(a[0], b[0], t);
    out[1] = mixf(a[1], b[1], t);
}

float ease(float t)
{
    return t * t * (3.0f - 2.0f * t);
}

void placeLeg(const BodyPlan& plan, const Pose& pose, int side, Skeleton& s)
{
    // A positive turn about x moves a hanging limb towards -z, which is outward on the left only,
    // so the right side needs the opposite sign.
    const float outward = -sideSign(side);
    s.thigh[side] = s.pelvis * Xform::translate(0, 0, sideSign(side) * plan.hipWidth) *
                    Xform::rotZ(pose.hipSwing[side]) * Xform::rotX(outward * pose.hipSpread[side]);
    // The knee is negated because a positive turn about z would bring the shin forward.
    s.shin[side] = s.thigh[side] * Xform::translate(0, -plan.thigh, 0) * Xform::rotZ(-pose.knee[side]);
    s.foot[side] = s.shin[side] * Xform::translate(0, -plan.shin, 0) * Xform::rotZ(pose.ankle[side]);
}

// Arms are chained to the torso and follow its lean, twist and roll; legs are chained to the
// pelvis and do not.
void placeArm(const BodyPlan& plan, const Pose& pose, int side, Skeleton& s)
{
    const float outward = -sideSign(side);
    const float shoulderY = plan.torso - plan.shoulderDrop;
    s.upperArm[side] = s.torso * Xform::translate(0, shoulderY, sideSign(side) * plan.shoulderWidth) *
                       Xform::rotZ(pose.shoulderSwing[side]) * Xform::rotX(outward * pose.shoulderSpread[side]) *
                       Xform::rotY(outward * pose.shoulderTwist[side]);
    s.forearm[side] = s.upperArm[side] * Xform::translate(0, -plan.upperArm, 0) * Xform::rotZ(pose.elbow[side]);
    s.hand[side] = s.forearm[side] * Xform::translate(0, -plan.forearm, 0) * Xform::rotZ(pose.wrist[side]);
}

Skeleton placeParts(const BodyPlan& plan, const Pose& pose, float hipHeight)
{
    Skeleton s;
    s.pelvis = Xform::translate(pose.shift, hipHeight, 0) * Xform::rotY(pose.pelvisTwist);
    // The rightmost turn acts first: roll, then lean, then twist. Lean is negated since a positive
    // turn about z tips +y backward.
    s.torso = s.pelvis * Xform::rotY(pose.twist) * Xform::rotZ(-pose.lean) * Xform::rotX(pose.roll);
    s.neck = s.torso * Xform::translate(0, plan.torso, 0);
    s.head = s.neck * Xform::translate(0, plan.neck, 0) * Xform::rotZ(-pose.headPitch) * Xform::rotY(pose.headYaw);
    for (int side = 0; side < 2; ++side) {
        placeLeg(plan, pose, side, s);
        placeArm(plan, pose, side, s);
    }
    return s;
}

// Tests the heel and toe points of both feet on the foot's centre line; a foot has no width here.
float lowestSole(const BodyPlan& plan, const Skeleton& s)
{
    float lowest = 1e9f;
    for (int side = 0; side < 2; ++side) {
        for (float x : {-plan.footHeel, plan.footToe})
            lowest = std::min(lowest, s.foot[side].apply({x, -plan.ankleHeight, 0}).y);
    }
    return lowest;
}

} // namespace

// A field added to Pose must be added here too, or the result keeps its default. Angles are
// blended as plain numbers, so going from 350 to 10 passes through 180.
Pose lerpPose(const Pose& a, const Pose& b, float t)
{
    Pose p;
    p.lean = mixf(a.lean, b.lean, t);
    p.twist = mixf(a.twist, b.twist, t);
    p.roll = mixf(a.roll, b.roll, t);
    p.pelvisTwist = mixf(a.pelvisTwist, b.pelvisTwist, t);
    p.headPitch = mixf(a.headPitch, b.headPitch, t);
    p.headYaw = mixf(a.headYaw, b.headYaw, t);
    p.lift = mixf(a.lift, b.lift, t);
    p.shift = mixf(a.shift, b.shift, t);
    mixPair(a.hipSwing, b.hipSwing, t, p.hipSwing);
    mixPair(a.hipSpread, b.hipSpread, t, p.hipSpread);
    mixPair(a.knee, b.knee, t, p.knee);
    mixPair(a.ankle, b.ankle, t, p.ankle);
    mixPair(a.shoulderSwing, b.shoulderSwing, t, p.shoulderSwing);
    mixPair(a.shoulderSpread, b.shoulderSpread, t, p.shoulderSpread);
    mixPair(a.shoulderTwist, b.shoulderTwist, t, p.shoulderTwist);
    mixPair(a.elbow, b.elbow, t, p.elbow);
    mixPair(a.wrist, b.wrist, t, p.wrist);
    return p;
}

// shoulderTwist keeps its value, just as setLeg leaves hipSpread alone.
void setArm(Pose& pose, int side, float swing, float spread, float elbow, float wrist)
{
    pose.shoulderSwing[side] = swing;
    pose.shoulderSpread[side] = spread;
    pose.elbow[side] = elbow;
    pose.wrist[side] = wrist;
}

void setLeg(Pose& pose, int side, float swing, float knee, float ankle)
{
    pose.hipSwing[side] = swing;
    pose.knee[side] = knee;
    pose.ankle[side] = ankle;
}

void setStride(Pose& pose, float psi, const Stride& stride)
{
    for (int side = 0; side < 2; ++side) {
        const float leg = psi + (side == 1 ? Pi : 0.0f);
        const float swing = stride.centre + stride.amplitude * std::sin(leg);
        // The cosine is positive while the swing angle grows, so the extra bend falls in the
        // forward half of the cycle. With the default Stride and psi = 0, the left knee is at 65
        // and its ankle at 52, the right knee at 15 and its ankle at 12.
        const float knee = stride.knee + stride.lift * std::max(0.0f, std::cos(leg));
        setLeg(pose, side, swing, knee, stride.ankleFollow * (knee - swing) + stride.ankleOffset);
    }
}

Pose sampleKeys(const std::vector<PoseKey>& keys, float t)
{
    if (keys.empty())
        return {};
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const PoseKey& a = keys[i];
        const PoseKey& b = keys[i + 1];
        if (t <= b.time) {
            const float span = b.time - a.time;
            // Equal key times would divide by zero, so the later pose is taken at once. Clamping
            // holds the first pose for a t before the first key. In a span from 0 to 0.5, t =
            // 0.125 is a quarter of the way and is eased to 0.15625.
            return lerpPose(a.pose, b.pose, span > 0.0f ? ease(std::clamp((t - a.time) / span, 0.0f, 1.0f)) : 1.0f);
        }
    }
    // Reached with a single key or with a t past the last one.
    return keys.back().pose;
}

Skeleton poseSkeleton(const BodyPlan& plan, const Pose& pose)
{
    // The hip height with straight legs, 39 for the default plan. If the trial's lowest sole is at
    // 3, the hips end up at 36 plus the lift. One correction is enough, because the hip height
    // moves the whole figure straight up or down.
    const float nominal = plan.ankleHeight + plan.shin + plan.thigh;
    const Skeleton trial = placeParts(plan, pose, nominal);
    return placeParts(plan, pose, nominal - lowestSole(plan, trial) + pose.lift);
}

} // namespace assetgen
