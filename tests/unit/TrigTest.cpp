/*
 * Holds the sine, cosine and arctangent of Trig to exact bits and to known accuracy. Fingerprints
 * over many repeatable inputs catch a change in any bit, but not whether the values are right;
 * tables of known angles and a comparison with the double arctangent of the C library cover that.
 * The rest checks symmetry, huge angles and non-finite input. Where the sign of a zero matters,
 * results are compared through bitsOf, because == takes 0.0 and -0.0 as equal.
 */
#include "platform/Trig.h"
#include "support/FixedInputs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// The double nearest pi lies about 1.2e-16 below it, so the sine of this value is 1.2246e-16
// rather than 0.
constexpr double Pi = 3.141592653589793;
constexpr float Infinity = std::numeric_limits<float>::infinity();

// FNV-1a over the bits of every result: one number that changes when any result changes in any bit.
class Fingerprint {
public:
    template <typename T>
    void add(T value)
    {
        std::uint64_t bits = bitsOf(value);
        // Takes the bytes from the lowest up by shifting, so the byte order of the machine does
        // not matter: four for a float, eight for a double. The product wraps modulo 2^64, as
        // unsigned arithmetic defines.
        for (std::size_t i = 0; i < sizeof value; ++i, bits >>= 8) {
            hash ^= bits & 0xffu;
            hash *= 1099511628211ull;
        }
    }
    std::uint64_t value() const { return hash; }

private:
    std::uint64_t hash = 14695981039346656037ull;
};

// Every system computes the same bits: these fingerprints were taken on Linux, where the float arctangent
// and the float sines and cosines of the headings are also those of the C library (LinuxRuntimeTest).
TEST(TrigTest, GivesTheSameBitsOnEverySystem)
{
    // The expected fingerprints depend on the order of the draws and of the add calls; moving,
    // adding or dropping one changes them even if Trig stays the same.
    FixedInputs inputs;
    Fingerprint sines;
    Fingerprint arctangents;
    for (int i = 0; i < 200000; ++i) {
        const double radians = static_cast<float>(inputs.between(0.0, 360.0)) * Pi / 180.0;
        sines.add(Trig::sin(radians));
        sines.add(Trig::cos(radians));
        sines.add(Trig::sin(inputs.between(-1.0e6, 1.0e6)));
        // Drawn in statements of their own, as C++ leaves the order in which function arguments
        // are evaluated open.
        const float y = static_cast<float>(inputs.between(-1.0, 1.0));
        const float x = static_cast<float>(inputs.between(-1.0, 1.0));
        arctangents.add(Trig::atan2(y, x));
        arctangents.add(Trig::atan2(y * 1000.0f, x));
    }
    EXPECT_EQ(sines.value(), 6766880393246180097u);
    EXPECT_EQ(arctangents.value(), 10210145953480951806u);
}

struct KnownSine {
    double radians;
    double sin;
    double cos;
};

// Correctly rounded values, among them the angles next to multiples of pi/2, where the reduction cancels
// all but a few bits. The functions may miss them by one unit in the last place.
const KnownSine KnownSines[] = {
    {0.0, 0.0, 1.0},
    {Pi / 6.0, 0.49999999999999994, 0.8660254037844387},
    {Pi / 4.0, 0.7071067811865475, 0.7071067811865476},
    {Pi / 2.0, 1.0, 6.123233995736766e-17},
    {Pi, 1.2246467991473532e-16, -1.0},
    {1.5 * Pi, -1.0, -1.8369701987210297e-16},
    {2.0 * Pi, -2.4492935982947064e-16, 1.0},
    {1.0, 0.8414709848078965, 0.5403023058681398},
    {-2.5, -0.5984721441039565, -0.8011436155469337},
    {1000.0, 0.8268795405320025, 0.5623790762907029},
    {123456.789, -0.9986640823432246, 0.05167253271870138},
    {999999.5, -0.756251087561678, 0.654281508650351},
};

TEST(TrigTest, SinesAndCosinesOfKnownAngles)
{
    // The neighbours are sought towards 2 and -2, beyond the range of a sine, so that a known 1.0
    // or -1.0 also has one on each side.
    const auto withinAUnit = [](double value, double known) {
        return value == known || value == std::nextafter(known, 2.0) || value == std::nextafter(known, -2.0);
    };
    for (const KnownSine& known : KnownSines) {
        EXPECT_PRED2(withinAUnit, Trig::sin(known.radians), known.sin) << known.radians;
        EXPECT_PRED2(withinAUnit, Trig::cos(known.radians), known.cos) << known.radians;
    }
}

TEST(TrigTest, SineIsOddAndCosineEven)
{
    // Zero and tiny angles, down to the smallest subnormal double: the sine of -0.0 must be -0.0,
    // and its cosine the same 1.0 as for 0.0.
    for (double x : {0.0, 5.0e-324, 1.0e-300, 1.0e-8}) {
        EXPECT_EQ(bitsOf(Trig::sin(-x)), bitsOf(-Trig::sin(x))) << x;
        EXPECT_EQ(bitsOf(Trig::cos(-x)), bitsOf(Trig::cos(x))) << x;
    }
    FixedInputs inputs;
    for (int i = 0; i < 10000; ++i) {
        const double x = inputs.between(0.0, 1.0e5);
        EXPECT_EQ(bitsOf(Trig::sin(-x)), bitsOf(-Trig::sin(x))) << x;
        EXPECT_EQ(bitsOf(Trig::cos(-x)), bitsOf(Trig::cos(x))) << x;
    }
}

TEST(TrigTest, AnglesFarOutStayDefinedAndNonFiniteOnesGiveNan)
{
    // The bound also rejects NaN, which fails every ordered comparison. From 1.0e19 on, the angles
    // no longer fit a signed 64-bit integer.
    for (double x : {1.0e7, -3.0e12, 1.0e19, 1.0e300, -1.7e308}) {
        EXPECT_LE(std::fabs(Trig::sin(x)), 1.0) << x;
        EXPECT_LE(std::fabs(Trig::cos(x)), 1.0) << x;
    }
    for (double x : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_TRUE(std::isnan(Trig::sin(x)));
        EXPECT_TRUE(std::isnan(Trig::cos(x)));
    }
}

struct KnownArctangent {
    float y;
    float x;
    float angle;
};

// Hexadecimal literals give the exact float bits. Halving changes only the exponent, so the first
// three share their digits; three quarters of pi is rounded on its own.
constexpr float FloatPi = 0x1.921fb6p+1f;
constexpr float FloatHalfPi = 0x1.921fb6p+0f;
constexpr float FloatQuarterPi = 0x1.921fb6p-1f;
constexpr float FloatThreeQuartersPi = 0x1.2d97c8p+1f;

// The axes, the signed zeros and the infinities, as the C function atan2f takes them.
const KnownArctangent KnownArctangents[] = {
    {0.0f, 1.0f, 0.0f},
    {-0.0f, 1.0f, -0.0f},
    {0.0f, -1.0f, FloatPi},
    {-0.0f, -1.0f, -FloatPi},
    {-0.0f, -0.0f, -FloatPi},
    {1.0f, 0.0f, FloatHalfPi},
    {-1.0f, -0.0f, -FloatHalfPi},
    {1.0f, 1.0f, FloatQuarterPi},
    {1.0f, -1.0f, FloatThreeQuartersPi},
    {-1.0f, -1.0f, -FloatThreeQuartersPi},
    {Infinity, Infinity, FloatQuarterPi},
    {-Infinity, -Infinity, -FloatThreeQuartersPi},
    {1.0f, Infinity, 0.0f},
    {-1.0f, Infinity, -0.0f},
    {1.0f, -Infinity, FloatPi},
    {-Infinity, 5.0f, -FloatHalfPi},
    {1.0e30f, 1.0e-30f, FloatHalfPi},
    {1.0e-30f, -1.0e30f, FloatPi},
    {1.0e-30f, 1.0e30f, 0.0f},
};

TEST(TrigTest, ArctangentsOfTheAxesZerosAndInfinities)
{
    // Bits tell the expected -0.0 of (-0.0, 1.0) from the 0.0 of (0.0, 1.0).
    for (const KnownArctangent& known : KnownArctangents)
        EXPECT_EQ(bitsOf(Trig::atan2(known.y, known.x)), bitsOf(known.angle)) << known.y << ", " << known.x;
    EXPECT_TRUE(std::isnan(Trig::atan2(std::numeric_limits<float>::quiet_NaN(), 1.0f)));
    EXPECT_TRUE(std::isnan(Trig::atan2(1.0f, std::numeric_limits<float>::quiet_NaN())));
}

TEST(TrigTest, ArctangentsLieWithinTwoUnitsInTheLastPlace)
{
    FixedInputs inputs;
    for (int i = 0; i < 100000; ++i) {
        const float y = static_cast<float>(inputs.between(-100.0, 100.0));
        const float x = static_cast<float>(inputs.between(-100.0, 100.0));
        const float angle = Trig::atan2(y, x);
        const double exact = std::atan2(static_cast<double>(y), static_cast<double>(x));
        // The gap from the result to the next larger float is one unit, so the allowance grows
        // with the angle: about 2.4e-7 at 1.0 and 4.8e-7 at 3.0. The factor 2.0 makes the
        // subtraction one of doubles.
        EXPECT_LE(std::fabs(angle - exact), 2.0 * std::nextafter(std::fabs(angle), Infinity) - 2.0 * std::fabs(angle))
            << y << ", " << x;
    }
}

} // namespace
