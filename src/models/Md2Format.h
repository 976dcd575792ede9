#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class ByteReader;

// The on-disk records of an MD2 file (all little-endian). The game's own types are built from these.

// The 68-byte header: seventeen 32-bit fields.
struct Md2Header {
    static constexpr std::size_t Size = 68;
    static constexpr std::int32_t Identifier = 0x32504449; // "IDP2"
    static constexpr std::int32_t Version = 8;

    std::int32_t identifier = 0;
    std::int32_t version = 0;
    std::int32_t skinWidth = 0;
    std::int32_t skinHeight = 0;
    std::int32_t frameSize = 0;       // not used: frames are read at 40 + 4 * vertexCount bytes each
    std::int32_t skinCount = 0;       // not used
    std::int32_t vertexCount = 0;
    std::int32_t texCoordCount = 0;
    std::int32_t triangleCount = 0;
    std::int32_t commandCount = 0;
    std::int32_t frameCount = 0;
    std::int32_t skinOffset = 0;      // not used
    std::int32_t texCoordOffset = 0;
    std::int32_t triangleOffset = 0;
    std::int32_t frameOffset = 0;
    std::int32_t commandOffset = 0;
    std::int32_t endOffset = 0;       // not used

    bool read(ByteReader& in);
};

// Texture coordinate in skin pixels (4 bytes).
struct Md2TexCoord {
    static constexpr std::size_t Size = 4;
    std::int16_t s = 0;
    std::int16_t t = 0;
};

// Three vertex indices, then three texture-coordinate indices (12 bytes).
struct Md2Triangle {
    static constexpr std::size_t Size = 12;
    std::uint16_t vertex[3] = {0, 0, 0};
    std::uint16_t texCoord[3] = {0, 0, 0};
};

// A vertex packed into bytes; position = scale * byte + translate per axis (4 bytes).
struct Md2PackedVertex {
    static constexpr std::size_t Size = 4;
    std::uint8_t x = 0;
    std::uint8_t y = 0;
    std::uint8_t z = 0;
    std::uint8_t normalIndex = 0; // not used: normals are computed from the faces
};

// One key frame: scale, translate, a 16-byte name and vertexCount packed vertices.
struct Md2Frame {
    static constexpr std::size_t HeaderSize = 40;
    float scale[3] = {1.0f, 1.0f, 1.0f};
    float translate[3] = {0.0f, 0.0f, 0.0f};
    char name[16] = {};
    std::vector<Md2PackedVertex> vertices;
};
