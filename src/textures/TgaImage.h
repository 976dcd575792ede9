#pragma once

#include "textures/TgaHeader.h"

#include <cstdint>
#include <vector>

// A TGA image in memory: the header as read, derived sizes and tightly packed RGB or RGBA pixels
// (rows in file order).
struct TgaImage {
    TgaHeader header;
    std::int32_t bytesPerPixel = 0;  // bits per pixel / 8
    std::int32_t imageSize = 0;      // width * height * bytesPerPixel
    std::uint32_t pixelFormat = 0;   // GL_RGB for 24 bits, GL_RGBA for 32, 0 otherwise
    std::vector<std::uint8_t> pixels;
};
