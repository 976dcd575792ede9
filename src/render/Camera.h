#pragma once

#include "render/Frustum.h"
#include "render/Vec3.h"

// The orbit camera: the eye circles 250 units around `position` at `angle` and looks at `target`.
class Camera {
public:
    static constexpr float OrbitRadius = 250.0f;
    static constexpr float RotateStep = 3.0f;        // degrees per accepted rotation
    static constexpr float RotateInterval = 0.02f;   // seconds between rotation steps

    enum class ZoomDirection { In, Out };

    // Makes no GL call, so it can exist before the window.
    Camera() = default;

    // Places the camera and multiplies a perspective projection onto the current GL matrix.
    void setUp(const Vec3& position, const Vec3& target, double fovy, double aspect, double zNear, double zFar);
    // Moves the target to v and drags the orbit centre horizontally with it; the eye height stays.
    void follow(const Vec3& v);
    // Moves the orbit centre horizontally toward (In) or away from (Out) the target, 150 units a second.
    void zoom(ZoomDirection direction, float frameRate);
    // One 3-degree orbit step in the direction of sign, at most one per 0.02 s of `now`.
    void rotate(int sign, float now);
    // Puts the eye at orbit angle `degrees` (0 to 360) at once, outside the rotation's rate limit.
    void setAngle(float degrees);
    // Multiplies the view onto the current GL matrix and extracts the frustum from it.
    void apply();
    // The frustum that apply() would extract after loading the identity, with the current GL projection
    // matrix: what the frame about to be drawn will see. Leaves GL and the camera as they are.
    Frustum viewFrustum() const;

    Vec3 eye() const;

    Frustum frustum;
    Vec3 position{100.0f, 100.0f, 100.0f};
    Vec3 target{200.0f, 200.0f, 200.0f};
    Vec3 orbitOffset{0.0f, 0.0f, 0.0f};
    float angle = 270.0f;
    float lastRotateTime = 0.0f;

private:
    void updateOrbitOffset();
};
