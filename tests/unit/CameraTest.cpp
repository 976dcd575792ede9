/*
 * Pins down how the camera turns, zooms and follows a target, by setting its fields directly and
 * comparing them after a call. The time is an argument of rotate(), so the tests choose their own
 * instants and never wait. Values are compared exactly where they must not change, and with a
 * tolerance where sines or repeated steps bring rounding.
 */
#include "render/Camera.h"

#include <gtest/gtest.h>

namespace {

// Rotates n times with steps 0.03 s apart, starting after the camera's last rotation.
void rotateTimes(Camera& camera, int sign, int n)
{
    // Steps of 0.03 s lie above the 0.02 s limit, so that none of the n is dropped.
    float t = camera.lastRotateTime;
    for (int i = 0; i < n; ++i) {
        t += 0.03f;
        camera.rotate(sign, t);
    }
}

TEST(Camera, StartsWithItsDefaults)
{
    const Camera camera;
    EXPECT_EQ(camera.angle, 270.0f);
    EXPECT_EQ(camera.position.x, 100.0f);
    EXPECT_EQ(camera.target.y, 200.0f);
    EXPECT_EQ(camera.orbitOffset.x, 0.0f);
    for (const auto& plane : camera.frustum.planes)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(plane[c], 0.0f);
}

TEST(Camera, RotationWrapsAtZeroAndThreeSixty)
{
    Camera down;
    rotateTimes(down, -1, 30);
    EXPECT_FLOAT_EQ(down.angle, 180.0f);

    Camera up;
    rotateTimes(up, +1, 30);
    // 270 + 30 * 3 = 360, which is kept as 360 and not turned into 0. Only the next step wraps, to
    // 3.
    EXPECT_FLOAT_EQ(up.angle, 360.0f);
    rotateTimes(up, +1, 1);
    EXPECT_FLOAT_EQ(up.angle, 3.0f);
}

TEST(Camera, RotationIsLimitedToOneStepPerTwentyMilliseconds)
{
    Camera camera;
    camera.rotate(+1, 1.0f);
    EXPECT_EQ(camera.angle, 273.0f);
    camera.rotate(+1, 1.0f + 0.02f - 0.0001f);
    EXPECT_EQ(camera.angle, 273.0f);
    // Only 0.0101 s after the refused call but 0.03 s after the accepted one: a refused step must
    // not restart the interval.
    camera.rotate(+1, 1.03f);
    EXPECT_EQ(camera.angle, 276.0f);
}

TEST(Camera, RotationUpdatesTheOrbitOffset)
{
    Camera camera;
    camera.lastRotateTime = 0.0f;
    camera.angle = 87.0f;
    camera.rotate(+1, 1.0f); // 90 degrees: sin 1, cos 0
    EXPECT_NEAR(camera.orbitOffset.x, 250.0f, 1e-3);
    EXPECT_NEAR(camera.orbitOffset.z, 0.0f, 1e-3);
    EXPECT_EQ(camera.orbitOffset.y, 0.0f);
}

TEST(Camera, ZoomOnAVerticalLineLeavesTheCameraUnchanged)
{
    Camera camera;
    // Eye and target share x and z, so the horizontal direction has length zero. Dividing by it
    // would give NaN, which fails the comparisons below.
    camera.position = Vec3(300.0f, 425.0f, 200.0f);
    camera.target = Vec3(300.0f, 60.0f, 200.0f);
    camera.zoom(Camera::ZoomDirection::In, 40.0f);
    EXPECT_EQ(camera.position.x, 300.0f);
    EXPECT_EQ(camera.position.y, 425.0f);
    EXPECT_EQ(camera.position.z, 200.0f);
}

TEST(Camera, ZoomMovesTheCentreHorizontallyByOneFifthOfThreeSeventyFive)
{
    Camera camera;
    camera.position = Vec3(0.0f, 425.0f, 0.0f);
    camera.target = Vec3(300.0f, 60.0f, 400.0f); // horizontal direction (0.6, 0.8)
    camera.zoom(Camera::ZoomDirection::In, 40.0f); // 150 / 40 = 3.75 units
    // 3.75 * 0.6 = 2.25 along x and 3.75 * 0.8 = 3 along z.
    EXPECT_FLOAT_EQ(camera.position.x, 2.25f);
    EXPECT_FLOAT_EQ(camera.position.z, 3.0f);
    EXPECT_EQ(camera.position.y, 425.0f);
    camera.zoom(Camera::ZoomDirection::Out, 40.0f);
    EXPECT_NEAR(camera.position.x, 0.0f, 1e-5);
    EXPECT_NEAR(camera.position.z, 0.0f, 1e-5);
}

TEST(Camera, FollowKeepsTheEyeHeight)
{
    Camera camera;
    camera.position = Vec3(100.0f, 425.0f, 200.0f);
    camera.target = Vec3(100.0f, 60.0f, 200.0f);
    // The target moves by +30, +20 and -10; the eye takes over the x and z shifts but not the 20
    // in height.
    camera.follow(Vec3(130.0f, 80.0f, 190.0f));
    EXPECT_EQ(camera.target.y, 80.0f);
    EXPECT_EQ(camera.position.y, 425.0f);
    EXPECT_EQ(camera.position.x, 130.0f);
    EXPECT_EQ(camera.position.z, 190.0f);
}

} // namespace
