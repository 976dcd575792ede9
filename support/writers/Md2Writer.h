#pragma once

#include "writers/Md2File.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Writes MD2 files (version 8, "IDP2"): header, skins, texture coordinates, triangles, frames and
// GL commands, in that order, with the header's offsets and frame size filled in.
class Md2Writer {
public:
    static std::vector<std::uint8_t> write(const Md2File& file);
    static bool save(const std::filesystem::path& path, const Md2File& file);

    // GL command words that draw every triangle as a three-vertex strip: count, then (s, t, vertex)
    // per vertex with s and t as floats in [0, 1], and a closing 0.
    static std::vector<std::int32_t> commandsFor(const Md2File& file);
};
