// The game's own random generator and trigonometry against the Linux C library they replace: the Linux
// build must go on drawing and steering exactly as it did with the library, or the demos recorded before
// stop replaying. Built into the Linux tests only.
#include "platform/Random.h"
#include "platform/Trig.h"
#include "support/FixedInputs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

TEST(LinuxRuntimeTest, RandomDrawsWhatRandDraws)
{
    std::vector<unsigned> seeds = {0u, 1u, 2147483647u, 2147483648u, 4294967295u};
    FixedInputs inputs;
    while (seeds.size() < 2000)
        seeds.push_back(static_cast<unsigned>(inputs.next()));
    for (const unsigned seed : seeds) {
        std::srand(seed);
        Random::seed(seed);
        for (int draw = 0; draw < 400; ++draw)
            ASSERT_EQ(Random::draw(), std::rand()) << "seed " << seed << ", draw " << draw;
    }
}

TEST(LinuxRuntimeTest, ArctangentIsTheLibrarysFloatArctangent)
{
    FixedInputs inputs;
    for (int i = 0; i < 2000000; ++i) {
        const float scale = i % 3 == 0 ? 1000.0f : (i % 3 == 1 ? 1.0f : 1.0e-4f);
        const float y = static_cast<float>(inputs.between(-1.0, 1.0)) * scale;
        const float x = static_cast<float>(inputs.between(-1.0, 1.0));
        ASSERT_EQ(bitsOf(Trig::atan2(y, x)), bitsOf(std::atan2(y, x))) << y << ", " << x;
    }
}

// The hero's facing and the camera's orbit take the float of the sine and cosine of a heading in degrees
// from 0 to 360; for those the float results are the library's, whatever the last bit of the double.
TEST(LinuxRuntimeTest, FloatSinesOfHeadingsAreTheLibrarys)
{
    constexpr double Pi = 3.141592653589793;
    FixedInputs inputs;
    for (int i = 0; i < 2000000; ++i) {
        const float heading = static_cast<float>(inputs.between(0.0, 360.0));
        const double radians = heading * Pi / 180.0;
        ASSERT_EQ(static_cast<float>(Trig::sin(radians)), static_cast<float>(std::sin(radians))) << heading;
        ASSERT_EQ(static_cast<float>(Trig::cos(radians)), static_cast<float>(std::cos(radians))) << heading;
        ASSERT_EQ(static_cast<float>(250.0f * Trig::sin(radians)), static_cast<float>(250.0f * std::sin(radians)));
        ASSERT_EQ(static_cast<float>(250.0f * Trig::cos(radians)), static_cast<float>(250.0f * std::cos(radians)));
    }
}

// How far a double lies from the long-double value of the library, in units in the last place of the
// double nearest to it.
double unitsInTheLastPlace(double value, long double exact)
{
    const double nearest = std::fabs(static_cast<double>(exact));
    const double unit = std::nextafter(nearest, INFINITY) - nearest;
    return static_cast<double>(std::fabs(static_cast<long double>(value) - exact) / unit);
}

// What the trigonometry's header promises for angles up to a million radians, against the library's
// long-double functions, which are correct to far below a unit of a double.
TEST(LinuxRuntimeTest, SinesAndCosinesLieWithinTheirStatedUnitsInTheLastPlace)
{
    constexpr double Stated = 0.81;
    FixedInputs inputs;
    double sineError = 0.0;
    double cosineError = 0.0;
    for (int i = 0; i < 1000000; ++i) {
        const double x = i % 2 == 0 ? inputs.between(-1.0e6, 1.0e6) : inputs.between(-4.0, 4.0);
        sineError = std::max(sineError, unitsInTheLastPlace(Trig::sin(x), sinl(static_cast<long double>(x))));
        cosineError = std::max(cosineError, unitsInTheLastPlace(Trig::cos(x), cosl(static_cast<long double>(x))));
    }
    EXPECT_LE(sineError, Stated);
    EXPECT_LE(cosineError, Stated);
}

} // namespace
