#pragma once

#include "models/Md2Format.h"

#include <cstdint>
#include <string>
#include <vector>

// The content of an MD2 file as the asset generator and test fixtures build it before writing.
struct Md2File {
    std::int32_t skinWidth = 256;
    std::int32_t skinHeight = 256;
    std::int32_t vertexCount = 0; // vertices of every frame
    std::vector<std::string> skins; // up to 63 characters each
    std::vector<Md2TexCoord> texCoords;
    std::vector<Md2Triangle> triangles;
    std::vector<Md2Frame> frames;   // each with vertexCount vertices
    std::vector<std::int32_t> commands; // GL command words, ending with 0
};
