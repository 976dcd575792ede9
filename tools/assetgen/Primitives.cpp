/*
 * Turns profiles, flat grids and boxes into positions, texture coordinates and faces appended to a
 * Mesh. A lathe is built in passes: profileFractions spreads t over the rings, addRing appends
 * their points and records where they start, addBand joins neighbouring rings through those
 * starts, and addCap closes open ends. Boxes are put together from patches. Indices are taken from
 * the current sizes of the mesh, so it may already hold other parts. ellipsoidRings and limbRings
 * only produce profiles to hand to addLathe.
 */
#include "Primitives.h"

#include "Angles.h"

#include <cmath>

namespace assetgen {

namespace {

// The comparison is exact: a tiny radius would build a full ring and could get a cap, so a point
// needs radii of precisely 0.
bool isPole(const Ring& ring)
{
    return ring.rx == 0.0f && ring.rz == 0.0f;
}

// Fraction of the profile's length at each ring, so that t spreads evenly along curved profiles.
std::vector<float> profileFractions(const std::vector<Ring>& rings, bool even)
{
    std::vector<float> along(rings.size(), 0.0f);
    if (even) {
        for (std::size_t i = 0; i < rings.size(); ++i)
            along[i] = static_cast<float>(i) / static_cast<float>(rings.size() - 1);
        return along;
    }
    for (std::size_t i = 1; i < rings.size(); ++i) {
        const Ring& a = rings[i - 1];
        const Ring& b = rings[i];
        // The radius change is the mean of rx and rz, and a shift in cz is not counted. Rings of
        // equal radius at y = 0, 3 and 12 get the fractions 0, 0.25 and 1.
        const float dr = 0.5f * (b.rx + b.rz - a.rx - a.rz);
        along[i] = along[i - 1] + std::sqrt(dr * dr + (b.y - a.y) * (b.y - a.y) + (b.cx - a.cx) * (b.cx - a.cx));
    }
    // A profile without length would divide by zero; dividing by 1 instead leaves its fractions at
    // 0.
    const float total = along.back() > 0.0f ? along.back() : 1.0f;
    for (float& f : along)
        f /= total;
    return along;
}

// j counts segments from the seam. With the seam at 180 degrees and 4 segments, j = 0, 1, 2 and 3
// point to -x, -z, +x and +z.
float segmentAngle(const LatheStyle& style, float j)
{
    return (style.seamDegrees + 360.0f * j / static_cast<float>(style.segments)) * Pi / 180.0f;
}

V3 ringPoint(const Ring& ring, float angle)
{
    return {ring.cx + ring.rx * std::cos(angle), ring.y, ring.cz + ring.rz * std::sin(angle)};
}

// Where the vertices and texture coordinates of one ring start.
struct RingStart {
    int vertex = 0;
    int uv = 0;
    bool pole = false;
};

// A ring of n points gets n vertices but n + 1 texture coordinates, because the seam vertex needs
// s at both edges of the region. A pole gets one vertex and n coordinates, set at the middle of
// the segments, so that the triangles meeting there have an s of their own.
RingStart addRing(Mesh& mesh, const Xform& place, const Ring& ring, float along, const LatheStyle& style)
{
    // The sizes must be read before anything is added, since they become the indices of this
    // ring's first entries.
    RingStart start{static_cast<int>(mesh.positions.size()), static_cast<int>(mesh.uvs.size()), isPole(ring)};
    const int n = style.segments;
    const Rect& r = style.region;
    const float t = static_cast<float>(r.y) + static_cast<float>(r.h) * along;
    if (start.pole) {
        mesh.addVertex(place.apply({ring.cx, ring.y, ring.cz}));
        for (int j = 0; j < n; ++j)
            mesh.addUv(static_cast<float>(r.x) + static_cast<float>(r.w) * (static_cast<float>(j) + 0.5f) / n, t);
        return start;
    }
    for (int j = 0; j < n; ++j)
        mesh.addVertex(place.apply(ringPoint(ring, segmentAngle(style, static_cast<float>(j)))));
    for (int j = 0; j <= n; ++j)
        mesh.addUv(static_cast<float>(r.x) + static_cast<float>(r.w) * static_cast<float>(j) / n, t);
    return start;
}

// j may equal segments: on an ordinary ring the vertex then wraps to the first one, while the
// texture coordinate goes on to the extra one at the seam. With 12 segments, j = 12 gives the
// ring's vertex 0 and coordinate 12.
Corner ringCorner(const RingStart& ring, int j, int segments)
{
    if (ring.pole)
        return {ring.vertex, ring.uv + j % segments};
    return {ring.vertex + j % segments, ring.uv + j};
}

// Corners go up the profile first and then around, which turns the faces outward for a profile
// given from the bottom up. Next to a pole a quad would have two corners in one point, so a
// triangle takes its place; two poles enclose no surface.
void addBand(Mesh& mesh, const RingStart& lower, const RingStart& upper, int n)
{
    if (lower.pole && upper.pole)
        return;
    for (int j = 0; j < n; ++j) {
        if (lower.pole)
            mesh.addTriangle(ringCorner(lower, j, n), ringCorner(upper, j, n), ringCorner(upper, j + 1, n));
        else if (upper.pole)
            mesh.addTriangle(ringCorner(lower, j, n), ringCorner(upper, j, n), ringCorner(lower, j + 1, n));
        else
            mesh.addQuad(ringCorner(lower, j, n), ringCorner(upper, j, n), ringCorner(upper, j + 1, n),
                         ringCorner(lower, j + 1, n));
    }
}

// A flat fan over a ring with its own vertices, so that the rim stays a sharp edge.
void addCap(Mesh& mesh, const Xform& place, const Ring& ring, const LatheStyle& style, bool facingUp)
{
    const int n = style.segments;
    const Rect r = style.capRegion.w > 0 ? style.capRegion : style.region;
    const float cs = static_cast<float>(r.x) + 0.5f * static_cast<float>(r.w);
    const float ct = static_cast<float>(r.y) + 0.5f * static_cast<float>(r.h);
    const Corner centre{mesh.addVertex(place.apply({ring.cx, ring.y, ring.cz})), mesh.addUv(cs, ct)};
    const int first = static_cast<int>(mesh.positions.size());
    const int firstUv = static_cast<int>(mesh.uvs.size());
    for (int j = 0; j < n; ++j) {
        // These are the angles addRing uses, so the rim lies exactly on the ring it closes. Its
        // texture coordinates form the ellipse inscribed in the area.
        const float a = segmentAngle(style, static_cast<float>(j));
        mesh.addVertex(place.apply(ringPoint(ring, a)));
        mesh.addUv(cs + 0.5f * static_cast<float>(r.w) * std::cos(a), ct + 0.5f * static_cast<float>(r.h) * std::sin(a));
    }
    for (int j = 0; j < n; ++j) {
        const Corner a{first + j, firstUv + j};
        const Corner b{first + (j + 1) % n, firstUv + (j + 1) % n};
        if (facingUp)
            mesh.addTriangle(centre, b, a);
        else
            mesh.addTriangle(centre, a, b);
    }
}

} // namespace

void addLathe(Mesh& mesh, const Xform& place, const std::vector<Ring>& rings, const LatheStyle& style)
{
    // A single ring has no surface, and even spacing divides by the ring count less one.
    if (rings.size() < 2)
        return;
    const std::vector<float> along = profileFractions(rings, style.evenRings);
    std::vector<RingStart> starts;
    for (std::size_t i = 0; i < rings.size(); ++i)
        starts.push_back(addRing(mesh, place, rings[i], along[i], style));
    for (std::size_t i = 0; i + 1 < rings.size(); ++i)
        addBand(mesh, starts[i], starts[i + 1], style.segments);
    if (style.capStart && !isPole(rings.front()))
        addCap(mesh, place, rings.front(), style, false);
    if (style.capEnd && !isPole(rings.back()))
        addCap(mesh, place, rings.back(), style, true);
}

// Appends (nu + 1) * (nv + 1) points row by row, then joins them. Both counts must be at least 1,
// as they are divisors.
void addPatch(Mesh& mesh, const Xform& place, V3 origin, V3 u, V3 v, int nu, int nv, Rect region)
{
    const int firstVertex = static_cast<int>(mesh.positions.size());
    const int firstUv = static_cast<int>(mesh.uvs.size());
    for (int b = 0; b <= nv; ++b) {
        for (int a = 0; a <= nu; ++a) {
            const float fu = static_cast<float>(a) / nu;
            const float fv = static_cast<float>(b) / nv;
            mesh.addVertex(place.apply(origin + u * fu + v * fv));
            mesh.addUv(static_cast<float>(region.x) + static_cast<float>(region.w) * fu,
                       static_cast<float>(region.y) + static_cast<float>(region.h) * fv);
        }
    }
    auto at = [&](int a, int b) {
        // With nu = 2 a row holds 3 points, so (1, 1) is entry 4.
        const int index = b * (nu + 1) + a;
        return Corner{firstVertex + index, firstUv + index};
    };
    for (int b = 0; b < nv; ++b)
        for (int a = 0; a < nu; ++a)
            mesh.addQuad(at(a, b), at(a + 1, b), at(a + 1, b + 1), at(a, b + 1));
}

// The edge vectors of a face are ordered so that their cross product points out of the box: for
// the +x face, -z cross +y gives +x. This holds only while hi is above lo on the three axes.
void addBox(Mesh& mesh, const Xform& place, V3 lo, V3 hi, const BoxStyle& style)
{
    const int n = style.divisions;
    const V3 d = hi - lo;
    const V3 up{0, d.y, 0};
    addPatch(mesh, place, {hi.x, lo.y, hi.z}, {0, 0, -d.z}, up, n, n, style.sides);
    addPatch(mesh, place, {lo.x, lo.y, lo.z}, {0, 0, d.z}, up, n, n, style.sides);
    addPatch(mesh, place, {lo.x, lo.y, hi.z}, {d.x, 0, 0}, up, n, n, style.sides);
    addPatch(mesh, place, {hi.x, lo.y, lo.z}, {-d.x, 0, 0}, up, n, n, style.sides);
    addPatch(mesh, place, {lo.x, hi.y, lo.z}, {0, 0, d.z}, {d.x, 0, 0}, n, n, style.top);
    if (style.withBottom)
        addPatch(mesh, place, lo, {d.x, 0, 0}, {0, 0, d.z}, n, n, style.bottom);
}

std::vector<Ring> ellipsoidRings(float cy, float rx, float ry, float rz, int bands)
{
    std::vector<Ring> rings;
    for (int i = 0; i <= bands; ++i) {
        const float a = Pi * static_cast<float>(i) / static_cast<float>(bands) - 0.5f * Pi;
        // The cosine of a rounded half pi is not exactly 0, and isPole would then miss the two
        // ends.
        const float c = (i == 0 || i == bands) ? 0.0f : std::cos(a);
        rings.push_back({cy + ry * std::sin(a), rx * c, rz * c});
    }
    return rings;
}

// The ends are poles that reach past the joints by 0.8 of the local radius. With length 17, rTop
// 4, rBottom 3 and bulge 1, the profile runs from -19.4 to 3.2 and has a middle radius of 3.5.
std::vector<Ring> limbRings(float length, float rTop, float rBottom, float bulge)
{
    const float rMid = 0.5f * (rTop + rBottom) * bulge;
    return {
        {-length - 0.8f * rBottom, 0, 0},
        {-length - 0.55f * rBottom, 0.7f * rBottom, 0.7f * rBottom},
        {-length, rBottom, rBottom},
        {-0.45f * length, rMid, rMid},
        {0, rTop, rTop},
        {0.55f * rTop, 0.7f * rTop, 0.7f * rTop},
        {0.8f * rTop, 0, 0},
    };
}

} // namespace assetgen
