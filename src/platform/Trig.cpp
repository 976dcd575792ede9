#include "platform/Trig.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// ---- Sine and cosine -------------------------------------------------------------------------------------

// pi/2 in pieces: the first three of 33 bits each, so that n x piece is exact for n below 2^20, and the
// rest of pi/2 after them. Angles near a multiple of pi/2 cancel down to a few bits, which then need the
// last piece to be right.
constexpr double HalfPi1 = 1.57079632673412561417e+00;
constexpr double HalfPi2 = 6.07710050630396597660e-11;
constexpr double HalfPi3 = 2.02226624871116645580e-21;
constexpr double HalfPi4 = 8.4784276603689e-32;
constexpr double TwoOverPi = 6.36619772367581382433e-01;
constexpr double ExactReductionLimit = 1.0e6; // radians; beyond it n x HalfPi1 is no longer exact

// The reduced angle r = x - n pi/2 as an unevaluated sum hi + lo, |r| <= about pi/4, and n modulo 4.
struct Reduced {
    double hi;
    double lo;
    int quadrant;
};

// a + b as the rounded sum and what the rounding lost, exactly.
struct ExactSum {
    double sum;
    double lost;
};

ExactSum exactSum(double a, double b)
{
    const double sum = a + b;
    const double bPart = sum - a;
    return ExactSum{sum, (a - (sum - bPart)) + (b - bPart)};
}

// Rounds to the nearest integer, halves away from zero, without the C library.
double nearestInteger(double v)
{
    const double magnitude = v < 0.0 ? -v : v;
    const double rounded = static_cast<double>(static_cast<std::int64_t>(magnitude + 0.5));
    return v < 0.0 ? -rounded : rounded;
}

Reduced reduce(double x)
{
    const double n = nearestInteger(x * TwoOverPi);
    const double first = x - n * HalfPi1; // exact: both lie within a factor of two of each other
    const ExactSum second = exactSum(first, -n * HalfPi2);
    const ExactSum third = exactSum(second.sum, -n * HalfPi3);
    const double rest = (second.lost + third.lost) - n * HalfPi4;
    const double hi = third.sum + rest;
    const double lo = rest - (hi - third.sum);
    const std::int64_t whole = static_cast<std::int64_t>(n);
    return Reduced{hi, lo, static_cast<int>(((whole % 4) + 4) % 4)};
}

// Taylor coefficients: (-1)^k / (2k+1)! for the sine and (-1)^k / (2k)! for the cosine. Up to r^25 and r^24
// the series leave less than 2^-70 unsaid for |r| <= pi/4.
constexpr double SinCoefficients[] = {
    -1.66666666666666666667e-01, 8.33333333333333333333e-03, -1.98412698412698412698e-04,
    2.75573192239858906526e-06,  -2.50521083854417187751e-08, 1.60590438368216145994e-10,
    -7.64716373181981647590e-13, 2.81145725434552076320e-15, -8.22063524662432971696e-18,
    1.95729410633912612308e-20,  -3.86817017063068403773e-23, 6.44695028438447339622e-26,
};
constexpr double CosCoefficients[] = {
    4.16666666666666666667e-02,  -1.38888888888888888889e-03, 2.48015873015873015873e-05,
    -2.75573192239858906526e-07, 2.08767569878680989792e-09,  -1.14707455977297247139e-11,
    4.77947733238738529744e-14,  -1.56192069685862264622e-16, 4.11031762331216485848e-19,
    -8.89679139245057328676e-22, 1.61173757109611834904e-24,
};

// The polynomial c0 + c1 z + c2 z^2 + ..., by Horner's rule, in the coefficients' own precision.
template <typename Real, std::size_t N>
Real series(const Real (&coefficients)[N], Real z)
{
    Real sum = coefficients[N - 1];
    for (std::size_t i = N - 1; i-- > 0;)
        sum = coefficients[i] + z * sum;
    return sum;
}

// sin(hi + lo) for |hi + lo| <= about pi/4: hi + (hi^3 P(hi^2) + lo cos hi), the small terms summed first.
double sinKernel(double hi, double lo)
{
    const double z = hi * hi;
    const double tail = hi * z * series(SinCoefficients, z) + lo * (1.0 - 0.5 * z);
    return hi + tail;
}

// cos(hi + lo) for |hi + lo| <= about pi/4: 1 - hi^2/2 + hi^4 Q(hi^2) - lo sin hi. The subtraction
// 1 - hi^2/2 loses bits for the larger angles; what it loses is added back with the small terms.
double cosKernel(double hi, double lo)
{
    const double z = hi * hi;
    const double half = 0.5 * z;
    const double w = 1.0 - half;
    const double lost = (1.0 - w) - half;
    return w + (lost + (z * z * series(CosCoefficients, z) - hi * lo));
}

bool isFinite(double x)
{
    return x - x == 0.0;
}

// sin(x + quadrant pi/2) from the kernels: each quarter turn moves the sine on to the cosine.
double sinOfQuadrant(const Reduced& r)
{
    switch (r.quadrant) {
    case 0: return sinKernel(r.hi, r.lo);
    case 1: return cosKernel(r.hi, r.lo);
    case 2: return -sinKernel(r.hi, r.lo);
    default: return -cosKernel(r.hi, r.lo);
    }
}

// Angles too far out for an exact reduction are first brought near zero whole turns at a time; the result
// stays defined and alike everywhere, only less accurate. Each round takes away all but the last few bits.
double nearZero(double x)
{
    constexpr double Turn = 4.0 * HalfPi1;
    constexpr double WholeTurns = 4.0e18; // quotients beyond this are whole numbers already
    while (!(x > -ExactReductionLimit && x < ExactReductionLimit)) {
        const double turns = x / Turn;
        const bool fits = turns > -WholeTurns && turns < WholeTurns;
        const double whole = fits ? static_cast<double>(static_cast<std::int64_t>(turns)) : turns;
        x = x - whole * Turn;
    }
    return x;
}

// ---- Arctangent ------------------------------------------------------------------------------------------

std::uint32_t bitsOf(float v)
{
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

float fromBits(std::uint32_t bits)
{
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

float magnitude(float v)
{
    return fromBits(bitsOf(v) & 0x7fffffffu);
}

// atan at 0.5, 1, 1.5 and infinity, each as a float and the float of what it leaves out.
constexpr float AtanHigh[] = {4.6364760399e-01f, 7.8539812565e-01f, 9.8279368877e-01f, 1.5707962513e+00f};
constexpr float AtanLow[] = {5.0121582440e-09f, 3.7748947079e-08f, 3.4473217170e-08f, 7.5497894159e-08f};
// atan(x) = x - x (z P(z^2) + z^2 Q(z^2)), z = x^2, for |x| <= 7/16: the odd and even halves of one
// polynomial of degree 11 in z.
constexpr float AtanOdd[] = {3.3333334327e-01f, 1.4285714924e-01f, 9.0908870101e-02f,
                             6.6610731184e-02f, 4.9768779427e-02f, 1.6285819933e-02f};
constexpr float AtanEven[] = {-2.0000000298e-01f, -1.1111110449e-01f, -7.6918758452e-02f,
                              -5.8335702866e-02f, -3.6531571299e-02f};

// The arctangent of a float, in float steps: |x| is first moved near one of 0, 0.5, 1, 1.5 or infinity
// (atan x = atan c + atan((x - c) / (1 + c x))), then the polynomial gives the rest.
float atanOf(float x)
{
    const std::uint32_t bits = bitsOf(x);
    const std::uint32_t size = bits & 0x7fffffffu;
    const bool negative = (bits & 0x80000000u) != 0;
    if (size >= 0x4c000000u) { // |x| >= 2^25, or NaN
        if (size > 0x7f800000u)
            return x + x;
        return negative ? -AtanHigh[3] - AtanLow[3] : AtanHigh[3] + AtanLow[3];
    }
    int near = -1;
    if (size < 0x3ee00000u) { // |x| < 7/16
        if (size < 0x31000000u) // |x| < 2^-29: atan x is x
            return x;
    } else {
        x = magnitude(x);
        if (size < 0x3f300000u) { // |x| < 11/16
            near = 0;
            x = (2.0f * x - 1.0f) / (2.0f + x);
        } else if (size < 0x3f980000u) { // |x| < 19/16
            near = 1;
            x = (x - 1.0f) / (x + 1.0f);
        } else if (size < 0x401c0000u) { // |x| < 39/16
            near = 2;
            x = (x - 1.5f) / (1.0f + 1.5f * x);
        } else {
            near = 3;
            x = -1.0f / x;
        }
    }
    const float z = x * x;
    const float w = z * z;
    const float odd = z * series(AtanOdd, w);
    const float even = w * series(AtanEven, w);
    if (near < 0)
        return x - x * (odd + even);
    const float angle = AtanHigh[near] - ((x * (odd + even) - AtanLow[near]) - x);
    return negative ? -angle : angle;
}

constexpr float QuarterPi = 7.8539818525e-01f;
constexpr float HalfPi = 1.5707963705e+00f;
constexpr float Pi = 3.1415927410e+00f;
constexpr float PiLow = -8.7422776573e-08f; // pi minus the float Pi
constexpr float Tiny = 1.0e-30f;          // added where the exact answer is not a float, as the C function does

// The angle of a point (not NaN) on an axis or at infinity; false when (y, x) is an ordinary point.
bool specialAngle(float y, float x, float& angle)
{
    const std::uint32_t xBits = bitsOf(x);
    const std::uint32_t yBits = bitsOf(y);
    const std::uint32_t xSize = xBits & 0x7fffffffu;
    const std::uint32_t ySize = yBits & 0x7fffffffu;
    const bool yNegative = (yBits & 0x80000000u) != 0;
    const bool xNegative = (xBits & 0x80000000u) != 0;
    const float sign = yNegative ? -1.0f : 1.0f;
    if (ySize == 0) {
        angle = xNegative ? sign * Pi + sign * Tiny : y;
    } else if (xSize == 0) {
        angle = sign * HalfPi + sign * Tiny;
    } else if (xSize == 0x7f800000u && ySize == 0x7f800000u) {
        angle = xNegative ? sign * 3.0f * QuarterPi + sign * Tiny : sign * QuarterPi + sign * Tiny;
    } else if (xSize == 0x7f800000u) {
        angle = xNegative ? sign * Pi + sign * Tiny : sign * 0.0f;
    } else if (ySize == 0x7f800000u) {
        angle = sign * HalfPi + sign * Tiny;
    } else {
        return false;
    }
    return true;
}

} // namespace

double Trig::sin(double radians)
{
    if (!isFinite(radians))
        return std::numeric_limits<double>::quiet_NaN();
    if (radians == 0.0)
        return radians; // the reduction's sums would turn -0 into +0
    return sinOfQuadrant(reduce(nearZero(radians)));
}

double Trig::cos(double radians)
{
    if (!isFinite(radians))
        return std::numeric_limits<double>::quiet_NaN();
    Reduced r = reduce(nearZero(radians));
    r.quadrant = (r.quadrant + 1) % 4;
    return sinOfQuadrant(r);
}

float Trig::atan2(float y, float x)
{
    if ((bitsOf(x) & 0x7fffffffu) > 0x7f800000u || (bitsOf(y) & 0x7fffffffu) > 0x7f800000u)
        return x + y; // NaN
    if (bitsOf(x) == 0x3f800000u) // x = 1
        return atanOf(y);
    float angle = 0.0f;
    if (specialAngle(y, x, angle))
        return angle;
    const std::uint32_t xBits = bitsOf(x);
    const std::uint32_t ySize = bitsOf(y) & 0x7fffffffu;
    const std::uint32_t xSize = xBits & 0x7fffffffu;
    const bool xNegative = (xBits & 0x80000000u) != 0;
    const bool yNegative = (bitsOf(y) & 0x80000000u) != 0;
    const int exponentGap = (static_cast<int>(ySize) - static_cast<int>(xSize)) >> 23;
    float z;
    if (exponentGap > 60) // |y/x| > 2^60
        z = HalfPi + 0.5f * PiLow;
    else if (xNegative && exponentGap < -60) // |y|/x < -2^60
        z = 0.0f;
    else
        z = atanOf(magnitude(y / x));
    if (!xNegative)
        return yNegative ? -z : z;
    return yNegative ? (z - PiLow) - Pi : Pi - (z - PiLow);
}
