#include "platform/Gl.h"
#include "render/Camera.h"
#include "support/GlContext.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

namespace {

class FrustumExtraction : public testing::Test {
protected:
    void SetUp() override
    {
        GlContext::get();
        GlContext::resetState();
    }

    // A square view of 90 degrees from 10 to 1000 units, the eye at the origin looking down -z.
    static Frustum rightAngledView()
    {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(90.0, 1.0, 10.0, 1000.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        Frustum f;
        f.extract();
        return f;
    }
};

// The game's own view: a 45-degree perspective and the camera placed at a hero standing at (300, 0, 500).
TEST_F(FrustumExtraction, PlanesOfTheGameViewCullWhatIsBehindAndBeyondTheFarPlane)
{
    Camera camera;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    camera.setUp(Vec3(300.0f, 425.0f, 500.0f), Vec3(300.0f, 60.0f, 500.0f), 45.0, 1024.0 / 600.0, 10.0, 3000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    camera.apply();

    const Frustum& f = camera.frustum;
    // The eye is at (50, 425, 500) looking towards +x and down.
    EXPECT_TRUE(f.containsPoint(300.0f, 60.0f, 500.0f));   // the target
    EXPECT_TRUE(f.containsPoint(500.0f, 0.0f, 500.0f));    // ahead on the floor
    EXPECT_FALSE(f.containsPoint(1500.0f, 0.0f, 500.0f));  // above the top of the view
    EXPECT_FALSE(f.containsPoint(-400.0f, 0.0f, 500.0f));  // behind the eye
    EXPECT_FALSE(f.containsPoint(4000.0f, 0.0f, 500.0f));  // beyond the far plane
    EXPECT_FALSE(f.containsPoint(300.0f, 0.0f, 3000.0f));  // far off to the side

    // Every plane normal has unit length.
    for (const auto& plane : f.planes)
        EXPECT_NEAR(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2], 1.0f, 1e-5f);
}

// The frame tells which pools it will see before it applies the camera: the frustum worked out ahead must be
// the one apply() then extracts, for every orbit angle and height.
TEST_F(FrustumExtraction, TheViewWorkedOutAheadIsTheOneTheCameraApplies)
{
    Camera camera;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    camera.setUp(Vec3(300.0f, 425.0f, 500.0f), Vec3(300.0f, 60.0f, 500.0f), 45.0, 1024.0 / 600.0, 10.0, 3000.0);
    glMatrixMode(GL_MODELVIEW);
    for (float angle : {0.0f, 45.0f, 90.0f, 181.0f, 270.0f, 359.0f}) {
        for (float height : {425.0f, 61.0f, 1200.0f}) {
            camera.setAngle(angle);
            camera.position.y = height;
            const Frustum ahead = camera.viewFrustum();
            glLoadIdentity();
            camera.apply();
            for (int p = 0; p < Frustum::PlaneCount; ++p)
                for (int c = 0; c < 4; ++c)
                    EXPECT_NEAR(ahead.planes[p][c], camera.frustum.planes[p][c], c == 3 ? 0.05f : 1e-5f)
                        << "angle " << angle << ", height " << height << ", plane " << p << ", component " << c;
        }
    }
}

// A box is dropped only when it lies wholly outside one plane: a long box crossing the view with every corner
// outside the frustum is kept, where the corner test alone would drop it.
TEST_F(FrustumExtraction, ABoxIsExcludedOnlyWhenItLiesWhollyOutsideOnePlane)
{
    const Frustum f = rightAngledView();
    EXPECT_FALSE(f.excludesBox(-5.0f, -5.0f, -105.0f, 10.0f, 10.0f, 10.0f)); // ahead
    EXPECT_TRUE(f.excludesBox(-5.0f, -5.0f, 100.0f, 10.0f, 10.0f, 10.0f));   // behind
    EXPECT_TRUE(f.excludesBox(500.0f, -5.0f, -105.0f, 10.0f, 10.0f, 10.0f)); // off to the right
    EXPECT_FALSE(f.excludesBox(-2000.0f, -5.0f, -505.0f, 4000.0f, 10.0f, 10.0f))
        << "a bar across the whole view";
    EXPECT_FALSE(f.intersectsBox(-2000.0f, -5.0f, -505.0f, 4000.0f, 10.0f, 10.0f));
    EXPECT_FALSE(f.excludesBox(110.0f, -5.0f, -105.0f, 10.0f, 10.0f, 10.0f))
        << "within the margin of the right plane";
}

TEST_F(FrustumExtraction, NearPlaneDistanceIsInWorldUnits)
{
    const Frustum f = rightAngledView();
    // The near plane lies at z = -10: a point at z = -10 + 24 is 24 units outside it and still passes.
    EXPECT_NEAR(f.planes[Frustum::Near][3] + f.planes[Frustum::Near][2] * -10.0f, 0.0f, 1e-3f);
    EXPECT_TRUE(f.containsPoint(0.0f, 0.0f, 14.0f - 0.01f));
    EXPECT_FALSE(f.containsPoint(0.0f, 0.0f, 15.0f + 0.01f));
    // The far plane at z = -1000.
    EXPECT_TRUE(f.containsPoint(0.0f, 0.0f, -1024.0f));
    EXPECT_FALSE(f.containsPoint(0.0f, 0.0f, -1026.0f));
}

} // namespace
