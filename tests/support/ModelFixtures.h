/*
 * Builds small MD2 models and skin pixels in memory for tests, and reads or overwrites
 * little-endian fields in a byte buffer at given offsets. The two model builders fill an Md2File
 * and get their key frames from makeFrame(), giving every frame the same packed vertices and
 * varying only its scale or translation.
 */
#pragma once

#include "writers/Md2File.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Offsets of the MD2 header fields that tests patch.
namespace md2offset {
// The fields are 32 bits wide and follow each other without gaps, so the last one, at 64, ends the
// header at byte 68.
constexpr std::size_t Identifier = 0;
constexpr std::size_t Version = 4;
constexpr std::size_t SkinWidth = 8;
constexpr std::size_t SkinHeight = 12;
constexpr std::size_t FrameSize = 16;
constexpr std::size_t SkinCount = 20;
constexpr std::size_t VertexCount = 24;
constexpr std::size_t TexCoordCount = 28;
constexpr std::size_t TriangleCount = 32;
constexpr std::size_t CommandCount = 36;
constexpr std::size_t FrameCount = 40;
constexpr std::size_t SkinOffset = 44;
constexpr std::size_t TexCoordOffset = 48;
constexpr std::size_t TriangleOffset = 52;
constexpr std::size_t FrameOffset = 56;
constexpr std::size_t CommandOffset = 60;
constexpr std::size_t EndOffset = 64;
} // namespace md2offset

inline std::int32_t readI32(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    std::uint32_t v = 0;
    // Goes from the highest byte down: 78 56 34 12 in the buffer gives 0x12345678. at() throws
    // when fewer than four bytes are left.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | bytes.at(at + static_cast<std::size_t>(i));
    return static_cast<std::int32_t>(v);
}

inline void patchI32(std::vector<std::uint8_t>& bytes, std::size_t at, std::int32_t value)
{
    // The unsigned value keeps the bit pattern of a negative number: -1 is written as four bytes
    // of 0xFF.
    const auto v = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i)
        bytes.at(at + i) = static_cast<std::uint8_t>(v >> (8 * i));
}

inline void patchU16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t value)
{
    bytes.at(at) = static_cast<std::uint8_t>(value & 0xFF);
    bytes.at(at + 1) = static_cast<std::uint8_t>(value >> 8);
}

inline Md2Frame makeFrame(const std::string& name, float scale, float translateX,
                          const std::vector<Md2PackedVertex>& vertices)
{
    Md2Frame frame;
    for (float& s : frame.scale)
        s = scale;
    frame.translate[0] = translateX;
    // A longer name is cut, and the copy never touches the last byte of the array.
    std::strncpy(frame.name, name.c_str(), sizeof frame.name - 1);
    frame.vertices = vertices;
    return frame;
}

// A closed four-faced solid about 20 units across; key frame k is scaled by 1 + k / 4, so every frame
// draws differently. Skin 64 x 64 with a skin name that differs from any model name.
inline Md2File tetrahedronModel(int frames)
{
    Md2File file;
    file.skinWidth = 64;
    file.skinHeight = 64;
    file.vertexCount = 4;
    file.skins = {"models/elsewhere/skin.pcx"};
    file.texCoords = {{2, 2}, {62, 2}, {32, 62}, {50, 40}};
    file.triangles = {{{0, 2, 1}, {0, 2, 1}}, {{0, 1, 3}, {0, 1, 3}}, {{1, 2, 3}, {1, 2, 3}}, {{2, 0, 3}, {2, 0, 3}}};
    const std::vector<Md2PackedVertex> vertices = {{0, 0, 0, 0}, {200, 0, 0, 0}, {100, 200, 0, 0}, {100, 70, 200, 0}};
    // Frame 0 has scale 0.1, so a packed x of 0 to 200 covers -10 to 10; frame 2 has scale 0.15
    // and covers -10 to 20.
    for (int k = 0; k < frames; ++k)
        file.frames.push_back(makeFrame("stand" + std::to_string(k), 0.1f * (1.0f + 0.25f * k), -10.0f, vertices));
    file.commands = {0};
    return file;
}

// `triangles` separate triangles in a row, each with its own three vertices.
inline Md2File rowOfTriangles(int triangles, int frames)
{
    Md2File file;
    file.vertexCount = 3 * triangles;
    file.texCoords = {{0, 0}, {128, 0}, {0, 128}};
    std::vector<Md2PackedVertex> vertices;
    for (int t = 0; t < triangles; ++t) {
        // Vertex indices are 16 bits wide, which is enough for 21845 triangles.
        const auto base = static_cast<std::uint16_t>(3 * t);
        file.triangles.push_back({{base, static_cast<std::uint16_t>(base + 1), static_cast<std::uint16_t>(base + 2)},
                                  {0, 1, 2}});
        // Packed coordinates are single bytes: x starts again at 0 every 250 triangles, so x + 1
        // still fits, and triangle 250 lies on triangle 0.
        const auto x = static_cast<std::uint8_t>(t % 250);
        vertices.push_back({x, 0, 0, 0});
        vertices.push_back({static_cast<std::uint8_t>(x + 1), 0, 0, 0});
        vertices.push_back({x, 1, 0, 0});
    }
    for (int k = 0; k < frames; ++k)
        file.frames.push_back(makeFrame("frame", 1.0f, static_cast<float>(k), vertices));
    return file;
}

// A skin of four coloured quadrants with a gradient across, so that texture coordinates show in pictures.
inline std::vector<std::uint8_t> quadrantSkin(int width, int height)
{
    std::vector<std::uint8_t> pixels;
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            const bool right = col >= width / 2;
            const bool top = row >= height / 2;
            // The gradient runs only through the left half for red and the rows below height / 2
            // for green. At width 64, red climbs from 40 to 71 and jumps to 230 at column 32.
            pixels.push_back(static_cast<std::uint8_t>(right ? 230 : 40 + col));
            pixels.push_back(static_cast<std::uint8_t>(top ? 200 : 60 + row));
            pixels.push_back(static_cast<std::uint8_t>(right == top ? 250 : 30));
        }
    }
    return pixels;
}
