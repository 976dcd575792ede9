/*
 * Checks the frustum test for points and boxes, the extraction of planes from matrices, and the
 * vector helpers. A plane is four numbers a, b, c, d facing inward: a * x + b * y + c * z + d is
 * the signed distance, and a point is refused when it is 25 or more below zero for one of the
 * planes.
 */
#include "render/Frustum.h"
#include "render/Vec3.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// A frustum that is the box -100 <= x, y, z <= 100, planes facing inward.
Frustum boxFrustum()
{
    Frustum f;
    const float planes[6][4] = {
        {-1, 0, 0, 100}, {1, 0, 0, 100}, {0, 1, 0, 100}, {0, -1, 0, 100}, {0, 0, -1, 100}, {0, 0, 1, 100},
    };
    for (int p = 0; p < 6; ++p)
        for (int c = 0; c < 4; ++c)
            f.planes[p][c] = planes[p][c];
    return f;
}

TEST(Frustum, NewFrustumLetsEverythingPass)
{
    const Frustum f;
    EXPECT_TRUE(f.containsPoint(1e9f, -1e9f, 3.0f));
    EXPECT_TRUE(f.intersectsBox(5000.0f, 0.0f, 5000.0f, 100.0f, 100.0f, 100.0f));
}

TEST(Frustum, PointMarginIsTwentyFiveUnits)
{
    const Frustum f = boxFrustum();
    struct Case {
        float outside;
        bool inside;
    };
    // At x = 124 the first plane gives -124 + 100 = -24 and the point passes; at 125 it gives
    // exactly -25 and is already refused.
    for (const Case c : {Case{24.0f, true}, Case{25.0f, false}, Case{26.0f, false}, Case{0.0f, true}}) {
        EXPECT_EQ(f.containsPoint(100.0f + c.outside, 0.0f, 0.0f), c.inside) << c.outside;
        EXPECT_EQ(f.containsPoint(0.0f, 0.0f, -100.0f - c.outside), c.inside) << c.outside;
    }
}

TEST(Frustum, DistanceThatIsNotANumberCountsAsInside)
{
    const Frustum f = boxFrustum();
    // Ordered comparisons with NaN are false, so the point passes only as long as the code asks
    // whether it is outside; asking whether it is inside would turn the result around.
    EXPECT_TRUE(f.containsPoint(std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f));
}

TEST(Frustum, BoxPassesWhenOneCornerPasses)
{
    const Frustum f = boxFrustum();
    EXPECT_TRUE(f.intersectsBox(110.0f, 0.0f, 0.0f, 50.0f, 50.0f, 50.0f));  // corner at x = 110
    EXPECT_FALSE(f.intersectsBox(130.0f, 0.0f, 0.0f, 50.0f, 50.0f, 50.0f)); // nearest corner 30 out
}

TEST(Frustum, LargeBoxWithAllCornersOutsideIsCulled)
{
    // A wall straddling the view: its corners lie left and right of the box, none inside.
    const Frustum f = boxFrustum();
    EXPECT_FALSE(f.intersectsBox(-1000.0f, -1000.0f, -1000.0f, 2000.0f, 2000.0f, 2000.0f));
}

TEST(Frustum, ExtractionFromIdentityGivesTheUnitCube)
{
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    Frustum f;
    f.extractFrom(identity, identity);
    // With both matrices identity, the planes reduce to 1 minus or plus one coordinate, in pairs
    // for x, y and z; the y pair has the plus plane first.
    const float expected[6][4] = {
        {-1, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}, {0, -1, 0, 1}, {0, 0, -1, 1}, {0, 0, 1, 1},
    };
    for (int p = 0; p < 6; ++p)
        for (int c = 0; c < 4; ++c)
            EXPECT_FLOAT_EQ(f.planes[p][c], expected[p][c]) << p << "," << c;
}

TEST(Vec3, NormalizeLeavesZeroAndScalesToUnitLength)
{
    Vec3 zero(0.0f, 0.0f, 0.0f);
    zero.normalize();
    EXPECT_EQ(zero.x, 0.0f);
    EXPECT_EQ(zero.y, 0.0f);
    EXPECT_EQ(zero.z, 0.0f);

    Vec3 v(3.0f, 0.0f, 4.0f);
    v.normalize();
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_EQ(v.y, 0.0f);
    EXPECT_FLOAT_EQ(v.z, 0.8f);

    v.add(1.0f, 2.0f, -0.8f);
    EXPECT_FLOAT_EQ(v.x, 1.6f);
    EXPECT_FLOAT_EQ(v.y, 2.0f);
    // The sum is close to zero, where the relative tolerance of EXPECT_FLOAT_EQ shrinks to almost
    // nothing, so a fixed one is used.
    EXPECT_NEAR(v.z, 0.0f, 1e-7);
}

} // namespace
