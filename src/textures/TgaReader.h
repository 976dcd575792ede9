#pragma once

#include "textures/TgaImage.h"

#include <cstdint>
#include <string>
#include <vector>

// Why a TGA file could not be used; each has its console message.
enum class TgaError {
    None,
    FileNotFound,
    ColourMapped,
    UnsupportedRgb,
    Greyscale,
    UnsupportedCompressedRgb,
    UnsupportedType,
    BadSize,
    Truncated,
    RunOverflow,
};

// The console message of an error, as written before " - " and the path.
const char* tgaErrorMessage(TgaError error);

// Decodes a whole TGA file from memory into image (no GL, no console). On failure the image holds no pixels.
// Pixel data starts after the header and the ID field; rows stay in file order (the origin bit is ignored).
// Never reads outside `bytes` and never writes outside the image-size bytes of the pixel buffer.
TgaError decodeTga(const std::vector<std::uint8_t>& bytes, TgaImage& image);

// Reads and decodes a TGA file (no GL, no console); FileNotFound when it cannot be read or is no regular file.
TgaError readTgaFile(const std::string& path, TgaImage& image);
