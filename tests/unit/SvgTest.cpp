/*
 * Checks axis scaling, markup escaping and the shortening of text to a width.
 */
#include "results/Svg.h"

#include <gtest/gtest.h>

namespace {

TEST(Svg, AxisTopsAndEscapes)
{
    // value, step, top
    const double axes[][3] = {{0.0, 0.2, 1.0},   {-3.0, 0.2, 1.0},  {4.2, 1.0, 5.0},    {9.0, 2.0, 10.0},
                              {12.0, 5.0, 15.0}, {37.0, 10.0, 40.0}, {50.0, 10.0, 50.0}, {0.31, 0.1, 0.4},
                              {101.0, 50.0, 150.0}};
    // Each top is the lowest multiple of the step not below the value: 101 in steps of 50 gives
    // 150, while 50 in steps of 10 stays 50.
    for (const auto& axis : axes) {
        EXPECT_NEAR(Svg::niceStep(axis[0]), axis[1], 1e-9) << axis[0];
        EXPECT_NEAR(Svg::niceCeiling(axis[0]), axis[2], 1e-9) << axis[0];
    }
    EXPECT_EQ(Svg::escape("a<b & \"c\">"), "a&lt;b &amp; &quot;c&quot;&gt;");
}

TEST(Svg, TextTooWideIsCutShortWithAnEllipsisOnACharacterBoundary)
{
    EXPECT_EQ(Svg::fit("short", 100.0, 10.0), "short");
    // At 6.2 units a character, nine fit into 60 (55.8), the ellipsis being one of them.
    const std::string cut = Svg::fit("llvmpipe (LLVM 15.0.6, 256 bits)", 60.0, 10.0);
    EXPECT_EQ(cut, "llvmpipe\u2026");
    EXPECT_LE(Svg::textWidth(cut, 10.0), 60.0);
    // Two-byte characters are never split.
    EXPECT_EQ(Svg::fit("\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9", 4 * 6.2, 10.0), "\u00e9\u00e9\u00e9\u2026");
}

} // namespace
