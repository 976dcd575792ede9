/*
 * Checks that the frames of a model match, then converts them to MD2 content: texture coordinates
 * and triangles come from the first frame, while each frame adds its own packed positions.
 * checkLayout must run first, since the later steps take a non-empty first frame and equal lists
 * for granted. The drawing commands are derived last, from the filled file.
 */
#include "Md2Assembly.h"

#include "models/Md2Mesh.h"
#include "writers/Md2Writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace assetgen {

namespace {

V3 toFileAxes(V3 world)
{
    return {world.z, world.x, world.y};
}

float axis(V3 p, int a)
{
    return a == 0 ? p.x : (a == 1 ? p.y : p.z);
}

std::uint8_t pack(float value, float lo, float scale)
{
    // Rounding to the nearest step keeps the error within about half of scale; the clamp holds
    // results that float error pushes past 0 or 255 before the cast.
    const float q = std::round((value - lo) / scale);
    return static_cast<std::uint8_t>(std::clamp(q, 0.0f, 255.0f));
}

Md2Frame packFrame(const Mesh& mesh, const std::string& name)
{
    Md2Frame frame;
    std::snprintf(frame.name, sizeof frame.name, "%s", name.c_str());
    std::vector<V3> points;
    for (V3 p : mesh.positions)
        points.push_back(toFileAxes(p));
    for (int a = 0; a < 3; ++a) {
        float lo = axis(points.front(), a);
        float hi = lo;
        for (V3 p : points) {
            lo = std::min(lo, axis(p, a));
            hi = std::max(hi, axis(p, a));
        }
        frame.translate[a] = lo;
        // An axis from -10 to 41 gets scale 0.2, and the value 0 is stored as byte 50. A flat axis
        // gets 1.0 to avoid a division by zero, and its bytes are all 0.
        frame.scale[a] = hi > lo ? (hi - lo) / 255.0f : 1.0f;
    }
    for (V3 p : points)
        frame.vertices.push_back({pack(p.x, frame.translate[0], frame.scale[0]),
                                  pack(p.y, frame.translate[1], frame.scale[1]),
                                  pack(p.z, frame.translate[2], frame.scale[2]), 0});
    return frame;
}

std::int16_t pixel(float value, int limit)
{
    return static_cast<std::int16_t>(std::clamp(std::lround(value), 0L, static_cast<long>(limit)));
}

bool sameUvs(const Mesh& a, const Mesh& b)
{
    if (a.uvs.size() != b.uvs.size())
        return false;
    for (std::size_t i = 0; i < a.uvs.size(); ++i) {
        // Frames are built from different poses, so small float differences are tolerated, up to
        // 0.01 of a skin pixel.
        if (std::fabs(a.uvs[i].s - b.uvs[i].s) > 0.01f || std::fabs(a.uvs[i].t - b.uvs[i].t) > 0.01f)
            return false;
    }
    return true;
}

// The file stores one set of texture coordinates and triangles for all frames, and the game's reader
// must accept the model.
void checkLayout(const std::vector<Mesh>& frames, const std::string& modelName)
{
    // The empty test comes first because the others call front(). Corners are counted over all
    // frames: 25 frames of 600 triangles make 45,000.
    if (frames.empty() || frames.front().positions.size() > static_cast<std::size_t>(Md2Mesh::MaxVertices) ||
        3 * frames.size() * frames.front().triangles.size() > static_cast<std::size_t>(Md2Mesh::MaxCorners))
        throw std::logic_error(modelName + " has no frames or too many vertices or triangles");
    for (const Mesh& frame : frames) {
        if (frame.positions.size() != frames.front().positions.size() ||
            frame.triangles.size() != frames.front().triangles.size() || frame.positions.empty() ||
            !sameUvs(frame, frames.front()))
            throw std::logic_error("frames of " + modelName + " differ in layout");
    }
}

} // namespace

Md2File assembleMd2(const std::vector<Mesh>& frames, int skinWidth, int skinHeight, const std::string& modelName,
                    const std::string& framePrefix)
{
    checkLayout(frames, modelName);
    const Mesh& first = frames.front();
    Md2File file;
    file.skinWidth = skinWidth;
    file.skinHeight = skinHeight;
    file.vertexCount = static_cast<std::int32_t>(first.positions.size());
    file.skins.push_back(modelName + ".tga");
    for (const Uv& uv : first.uvs)
        file.texCoords.push_back({pixel(uv.s, skinWidth), pixel(uv.t, skinHeight)});
    for (const MeshTriangle& triangle : first.triangles) {
        Md2Triangle t;
        for (int k = 0; k < 3; ++k) {
            t.vertex[k] = static_cast<std::uint16_t>(triangle.corners[k].vertex);
            t.texCoord[k] = static_cast<std::uint16_t>(triangle.corners[k].uv);
        }
        file.triangles.push_back(t);
    }
    for (std::size_t f = 0; f < frames.size(); ++f) {
        char name[16];
        // At most 12 characters of the prefix, two digits and the terminator fit the 16 bytes. The
        // remainder holds the number to two digits, so frame 100 would be named 00 again.
        std::snprintf(name, sizeof name, "%.12s%02zu", framePrefix.c_str(), f % 100);
        file.frames.push_back(packFrame(frames[f], name));
    }
    file.commands = Md2Writer::commandsFor(file);
    return file;
}

} // namespace assetgen
