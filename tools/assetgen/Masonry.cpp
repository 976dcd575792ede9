/*
 * Returns painters that turn a point (u, v) of a cell into a stone colour. The wall and floor
 * patterns follow one path: pick the row from v, let stoneInRow find the stone and its joints
 * along u, paint mortar near a joint, and otherwise shade stoneColour with bevel. Along u the
 * noise scales equal their periods, so the grain closes at the cell's edges. The painters hold
 * copies of their settings and keep no state between calls.
 */
#include "Masonry.h"

#include "Angles.h"
#include "Noise.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

float wrap01(float x)
{
    return x - std::floor(x);
}

// The stone a point of a row belongs to, with the distances to its joints (in fractions of the cell).
struct Stone {
    int id = 0;
    float jointU = 1.0f; // distance to the nearest vertical joint
    float left = 0.0f;   // distance to the joint on the left
};

// A row of `count` stones across u = 0..1, shifted by `offset`, with lengths jittered by the row's seed.
Stone stoneInRow(float u, int count, float offset, int rowSeed)
{
    // Room for at most 8 stones. A cut moves by up to 0.175 of a stone's length, so the cuts stay
    // in order; with count 2 the inner one lies between 0.41 and 0.59. Cut 0 stays at 0, where it
    // meets the last stone's end at 1.0 when the row wraps round.
    float cuts[8];
    for (int i = 0; i < count; ++i)
        cuts[i] = (static_cast<float>(i) + 0.35f * (latticeValue(i, 0, rowSeed) - 0.5f) * (i > 0 ? 1.0f : 0.0f)) / count;
    const float x = wrap01(u - offset);
    Stone stone;
    for (int i = 0; i < count; ++i) {
        const float start = cuts[i];
        const float end = i + 1 < count ? cuts[i + 1] : 1.0f;
        if (x >= start && x < end) {
            // Stones of different rows get different ids, because i stays below 16.
            stone.id = rowSeed * 16 + i;
            stone.left = x - start;
            stone.jointU = std::min(x - start, end - x);
        }
    }
    return stone;
}

// Shading of a stone face: flat in the middle, darker towards its joints, and light from above.
float bevel(float distance, float width)
{
    return 0.75f + 0.25f * smoothstep(0.0f, width, distance);
}

// The id picks the tint and brightness and also seeds the grain, so the pattern breaks at a joint
// instead of running through it. Pits appear where the fine noise exceeds 0.86.
Rgb stoneColour(Rgb base, int id, float u, float v, int seed)
{
    const float tint = latticeValue(id, 7, seed);
    const Rgb varied = mix(base, base * hex(0xC8B8A0) * 1.2f, 0.5f * tint);
    const float grain = fractalNoise(u * 16, v * 16, seed + id, 4, 16, 16);
    const float pits = valueNoise(u * 64, v * 64, seed + 3, 64, 64) > 0.86f ? 0.8f : 1.0f;
    return varied * ((0.78f + 0.38f * grain) * pits * (0.9f + 0.2f * latticeValue(id, 3, seed)));
}

} // namespace

Painter stoneWall(int seed)
{
    const Rgb base = hex(0x8C857A);
    const Rgb mortar = hex(0x3E3A34);
    return [=](float u, float v) {
        const int courses = 5;
        const float cv = v * courses;
        const int course = static_cast<int>(std::floor(cv));
        const float inCourse = cv - std::floor(cv);
        const int count = 2 + static_cast<int>(latticeValue(course, 1, seed) * 2.0f);
        const Stone stone = stoneInRow(u, count, 0.37f * static_cast<float>(course), seed * 31 + course);
        // Divided by the number of courses to match jointU, which is in fractions of the cell:
        // inCourse 0.05 gives 0.01, which is below 0.012 and so is mortar.
        const float jointV = std::min(inCourse, 1.0f - inCourse) / courses;
        const float joint = std::min(stone.jointU, jointV);
        if (joint < 0.012f)
            return mortar * (0.8f + 0.4f * valueNoise(u * 128, v * 128, seed, 128, 128));
        Rgb c = stoneColour(base, stone.id, u, v, seed) * bevel(joint, 0.05f);
        c = c * (0.92f + 0.12f * smoothstep(0.5f, 1.0f, inCourse));
        // Greenish damp, strongest at the floor and gone at v = 0.3.
        const float damp = (1.0f - smoothstep(0.0f, 0.3f, v)) * fractalNoise(u * 8, v * 8, seed + 9, 3, 8, 8);
        return mix(c, hex(0x404A30), 0.6f * damp);
    };
}

Painter wallTop(int seed)
{
    const Rgb base = hex(0x9A9284);
    const Rgb mortar = hex(0x3E3A34);
    return [=](float u, float v) {
        const int row = v < 0.5f ? 0 : 1;
        const float inRow = v < 0.5f ? v * 2.0f : v * 2.0f - 1.0f;
        const Stone stone = stoneInRow(u, 2, 0.25f * static_cast<float>(row), seed * 17 + row);
        const float joint = std::min(stone.jointU, std::min(inRow, 1.0f - inRow) * 0.5f);
        if (joint < 0.01f)
            return mortar;
        return stoneColour(base, stone.id, u, v, seed + 1) * bevel(joint, 0.06f);
    };
}

Painter flagstones(int seed)
{
    const Rgb base = hex(0x7E776C);
    const Rgb joint = hex(0x2E2A26);
    return [=](float u, float v) {
        const float rowCuts[4] = {0.0f, 0.34f, 0.62f, 1.0f};
        int row = 0;
        // Stops at row 2, so v = 1 still falls in the last row. For v = 0.5 the row is 1, the
        // nearest cut is 0.12 away and the row has three stones.
        while (row < 2 && v >= rowCuts[row + 1])
            ++row;
        const float distV = std::min(v - rowCuts[row], rowCuts[row + 1] - v);
        const int count = 2 + row % 2;
        const Stone stone = stoneInRow(u, count, 0.0f, seed * 13 + row);
        const float d = std::min(stone.jointU, distV);
        if (d < 0.008f)
            return joint * (0.8f + 0.4f * valueNoise(u * 128, v * 128, seed, 128, 128));
        Rgb c = stoneColour(base, stone.id, u, v, seed) * bevel(d, 0.04f);
        const float wear = fractalNoise(u * 4, v * 4, seed + 21, 3, 4, 4);
        return mix(c, c * hex(0xB0A890), 0.3f * wear);
    };
}

Painter fluted(Rgb base, int seed, int flutes)
{
    return [=](float u, float v) {
        // A whole number of cosine waves fits into u = 0..1, so the flutes meet where the texture
        // wraps round.
        const float flute = 0.5f + 0.5f * std::cos(u * TwoPi * static_cast<float>(flutes));
        const float grain = fractalNoise(u * 16, v * 8, seed, 4, 16, 0);
        return base * ((0.7f + 0.3f * flute) * (0.85f + 0.25f * grain));
    };
}

Painter vaultedCeiling(int seed)
{
    const Rgb base = hex(0x78746C);
    const Rgb rib = hex(0xB0AA9C);
    return [=](float u, float v) {
        const float cu = wrap01(u * 2.0f);
        const float cv = wrap01(v * 2.0f);
        const float diagonal = std::min(std::fabs(cu - cv), std::fabs(cu + cv - 1.0f));
        const float edge = std::min(std::min(cu, 1.0f - cu), std::min(cv, 1.0f - cv));
        // The factor 0.7, about 1 / sqrt(2), turns the coordinate difference into the distance at
        // right angles to the diagonal, so it compares with edge. At cu 0.5 and cv 0.2 the result
        // is min(0.21, 0.2) = 0.2, well clear of a rib.
        const float ribDistance = std::min(diagonal * 0.7f, edge);
        if (ribDistance < 0.03f)
            return rib * (0.75f + 0.35f * fractalNoise(u * 32, v * 32, seed, 3, 32, 32));
        // Each web between the ribs is laid in courses parallel to its wall arc, the stones staggered
        // along the course; the webs darken towards the crown in the middle of the bay.
        const bool acrossU = std::fabs(cu - 0.5f) > std::fabs(cv - 0.5f);
        const float ring = std::max(std::fabs(cu - 0.5f), std::fabs(cv - 0.5f));
        const float along = acrossU ? cv : cu;
        const float course = ring * 14.0f;
        const int courseIndex = static_cast<int>(course);
        const float stonePos = along * 6.0f + 0.5f * static_cast<float>(courseIndex % 2);
        const int stoneIndex = static_cast<int>(std::floor(stonePos));
        // Both values are distances from the middle of a course or stone, so large ones mean a
        // joint.
        const float jointCourse = std::fabs(course - static_cast<float>(courseIndex) - 0.5f);
        const float jointStone = std::fabs(stonePos - std::floor(stonePos) - 0.5f);
        Rgb c = stoneColour(base, courseIndex * 11 + stoneIndex, u, v, seed);
        if (jointCourse > 0.43f || jointStone > 0.47f)
            c = c * 0.5f;
        return c * (0.5f + 0.65f * ring) * (0.8f + 0.2f * smoothstep(0.03f, 0.08f, ribDistance));
    };
}

} // namespace assetgen
