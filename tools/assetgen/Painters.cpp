/*
 * Fills skin rectangles from procedural patterns. paintRegion turns pixels into (u, v) and asks a
 * Painter for each colour; the other functions return such painters, which hold copies of their
 * settings and can be nested, as in band. Along u the patterns use whole periods, so they close
 * round a body part, while along v the noise has period 0 and does not repeat.
 */
#include "Painters.h"

#include "Angles.h"
#include "Noise.h"

#include <cmath>

namespace assetgen {

void paintRegion(Image& image, const Rect& region, const Painter& painter)
{
    const Rect area = uvArea(region);
    image.paint(region, [&](int x, int y) {
        // u and v span 0 to 1 over the inner area, measured at pixel centres. The gutter around it
        // gets values slightly below 0 and above 1, so the pattern runs on past the area's edge.
        const float u = (static_cast<float>(x - Gutter) + 0.5f) / static_cast<float>(area.w);
        const float v = (static_cast<float>(y - Gutter) + 0.5f) / static_cast<float>(area.h);
        return painter(u, v);
    });
}

Painter cloth(Rgb base, int seed, int folds)
{
    return [=](float u, float v) {
        const float grain = fractalNoise(u * 16, v * 16, seed, 3, 16, 0);
        const float weave = 0.05f * std::sin(u * TwoPi * 96) * std::sin(v * TwoPi * 96);
        // folds is both scale and period, so the last fold meets the first.
        const float fold = valueNoise(u * static_cast<float>(folds), v * 2.0f, seed + 7, folds, 0) - 0.5f;
        return base * (0.82f + 0.3f * grain + weave + 0.35f * fold);
    };
}

Painter skin(Rgb base, int seed)
{
    return [=](float u, float v) {
        const float mottle = fractalNoise(u * 8, v * 8, seed, 4, 8, 0);
        const float blotch = valueNoise(u * 4, v * 4, seed + 3, 4, 0);
        return mix(base * (0.88f + 0.24f * mottle), base * hex(0xFFD0C0), 0.25f * blotch);
    };
}

Painter metal(Rgb base, int seed)
{
    return [=](float u, float v) {
        // 64 lattice cells across but only 3 along stretch the noise into streaks.
        const float streak = valueNoise(u * 64, v * 3, seed, 64, 0);
        const float dent = fractalNoise(u * 8, v * 8, seed + 5, 3, 8, 0);
        return base * (0.72f + 0.22f * streak + 0.18f * dent);
    };
}

Painter leather(Rgb base, int seed)
{
    return [=](float u, float v) {
        const float mottle = fractalNoise(u * 12, v * 12, seed, 4, 12, 0);
        // Creases follow the lines where the noise crosses 0.5; within 0.025 of that value the
        // leather darkens by up to a quarter.
        const float crease = std::fabs(fractalNoise(u * 6, v * 6, seed + 9, 3, 6, 0) - 0.5f);
        const float dark = 1.0f - 0.25f * (1.0f - smoothstep(0.0f, 0.025f, crease));
        return base * ((0.8f + 0.35f * mottle) * dark);
    };
}

Painter woodGrain(Rgb base, int seed, int grainsAcross)
{
    return [=](float u, float v) {
        const float warp = fractalNoise(u * 4, v * 4, seed, 3, 4, 0);
        const float rings = 0.5f + 0.5f * std::sin((u * static_cast<float>(grainsAcross) + 1.5f * warp) * TwoPi);
        const float fibre = valueNoise(u * 96, v * 4, seed + 2, 96, 0);
        return base * (0.75f + 0.25f * rings + 0.15f * fibre);
    };
}

Painter fur(Rgb base, int seed)
{
    return [=](float u, float v) {
        const float strands = valueNoise(u * 48, v * 3, seed, 48, 0);
        const float clumps = fractalNoise(u * 6, v * 6, seed + 4, 3, 6, 0);
        return base * (0.6f + 0.45f * strands * (0.6f + 0.6f * clumps));
    };
}

Painter chainmail(Rgb base)
{
    return [=](float u, float v) {
        const float rows = 24.0f;
        const float cols = 32.0f;
        const float row = std::floor(v * rows);
        const float shift = std::fmod(row, 2.0f) * 0.5f;
        const float cu = u * cols + shift - std::floor(u * cols + shift) - 0.5f;
        const float cv = v * rows - row - 0.5f;
        const float r = std::sqrt(cu * cu + cv * cv);
        // The ring is a circle of radius 0.36 in its cell; brightness falls from 1.1 on the line
        // to 0.35 at a distance of 0.18.
        const float ring = 1.0f - smoothstep(0.08f, 0.18f, std::fabs(r - 0.36f));
        return base * (0.35f + 0.75f * ring);
    };
}

Painter band(Painter under, float v0, float v1, Rgb colour)
{
    return [=](float u, float v) { return v >= v0 && v <= v1 ? colour : under(u, v); };
}

} // namespace assetgen
