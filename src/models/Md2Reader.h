#pragma once

#include "models/Md2Model.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Reads one MD2 model by bare name from ../Models/<name>.md2, with its skin from ../Textures/<name>.tga.
class Md2Reader {
public:
    // Limits beyond which a file is taken as broken rather than allocated for. Triangle indices are 16-bit,
    // so more vertices could never be used; the corner limit bounds the derived frame meshes
    // (frames x triangles x 3 corners, about 36 bytes each).
    static constexpr std::int32_t MaxVertices = 65536;
    static constexpr std::int32_t MaxFrames = 65536;
    static constexpr std::int64_t MaxCorners = std::int64_t{1} << 23;

    // None when the name is unsafe, the file cannot be opened, or its identifier or version is wrong
    // (all silently), or when its counts, blocks or indices are bad or it has no key frames (with one
    // console line "<reason> - <path>"). `announce` writes the "* Loading Model: " line once the header passed.
    std::unique_ptr<Md2Model> read(const std::string& modelName, bool announce);

    // The file part of read() without console or GL: fills model from the bytes (skin not loaded).
    // Returns an empty string on success, else the reason; `headerOk` tells whether identifier and version passed.
    static std::string parse(const std::vector<std::uint8_t>& bytes, Md2Model& model, bool& headerOk);
};
