/*
 * Hashes lattice points to repeatable values, blends the four corners round a point in valueNoise,
 * and sums octaves of that in fractalNoise.
 */
#include "Noise.h"

#include <cmath>
#include <cstdint>

namespace assetgen {

namespace {

int wrap(int v, int period)
{
    if (period <= 0)
        return v;
    const int r = v % period;
    // The remainder of a negative number is not positive in C++, so -1 with period 4 becomes 3
    // only through the addition.
    return r < 0 ? r + period : r;
}

float fade(float t)
{
    return t * t * (3.0f - 2.0f * t);
}

} // namespace

float latticeValue(int x, int y, int seed)
{
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8DA6B343u ^ static_cast<std::uint32_t>(y) * 0xD8163841u ^
                      static_cast<std::uint32_t>(seed) * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    // 24 bits fit a float exactly, so the quotient stays below 1.
    return static_cast<float>(h & 0xFFFFFFu) / 16777216.0f;
}

float valueNoise(float x, float y, int seed, int periodX, int periodY)
{
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    const float tx = fade(x - fx);
    const float ty = fade(y - fy);
    auto at = [&](int dx, int dy) { return latticeValue(wrap(x0 + dx, periodX), wrap(y0 + dy, periodY), seed); };
    const float top = at(0, 0) + (at(1, 0) - at(0, 0)) * tx;
    const float bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * tx;
    return top + (bottom - top) * ty;
}

float fractalNoise(float x, float y, int seed, int octaves, int periodX, int periodY)
{
    float sum = 0.0f;
    float weight = 1.0f;
    float total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        sum += weight * valueNoise(x, y, seed + 101 * o, periodX, periodY);
        total += weight;
        weight *= 0.5f;
        x *= 2.0f;
        y *= 2.0f;
        // The period grows with the frequency, so each octave repeats over the same stretch; 0
        // stays 0 and means no repeat.
        periodX *= 2;
        periodY *= 2;
    }
    return sum / total;
}

} // namespace assetgen
