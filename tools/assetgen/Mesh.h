#pragma once

#include "V3.h"

#include <vector>

namespace assetgen {

// A texture coordinate in skin pixels.
struct Uv {
    float s = 0.0f;
    float t = 0.0f;
};

// One corner of a triangle: a position index and a texture-coordinate index, as in an MD2 triangle.
struct Corner {
    int vertex = 0;
    int uv = 0;
};

struct MeshTriangle {
    Corner corners[3];
};

// One key frame of a model while it is built, in world space. The builders of a model make the same
// calls for every frame, so all frames share their texture coordinates and triangles and differ only
// in the positions.
class Mesh {
public:
    int addVertex(V3 position);
    int addUv(float s, float t);

    // Corners counter-clockwise as seen from outside. The game culls front faces (counter-clockwise ones),
    // so the triangle is stored clockwise: the order in which it is drawn and lit from outside.
    void addTriangle(Corner a, Corner b, Corner c);
    // Two triangles, a b c and a c d, corners counter-clockwise as seen from outside.
    void addQuad(Corner a, Corner b, Corner c, Corner d);

    std::vector<V3> positions;
    std::vector<Uv> uvs;
    std::vector<MeshTriangle> triangles;
};

} // namespace assetgen
