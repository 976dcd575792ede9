/*
 * Appends to the mesh's lists; the indices returned by addVertex and addUv go into the corners,
 * and addQuad leaves the reordering to addTriangle alone.
 */
#include "Mesh.h"

namespace assetgen {

int Mesh::addVertex(V3 position)
{
    positions.push_back(position);
    return static_cast<int>(positions.size()) - 1;
}

int Mesh::addUv(float s, float t)
{
    uvs.push_back({s, t});
    return static_cast<int>(uvs.size()) - 1;
}

void Mesh::addTriangle(Corner a, Corner b, Corner c)
{
    triangles.push_back({{a, c, b}});
}

void Mesh::addQuad(Corner a, Corner b, Corner c, Corner d)
{
    addTriangle(a, b, c);
    addTriangle(a, c, d);
}

} // namespace assetgen
