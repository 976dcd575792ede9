#pragma once

#include "textures/TgaHeader.h"

#include <cstdint>
#include <vector>

// A TGA image in memory: the header as read, derived sizes and tightly packed RGB or RGBA pixels
// (rows in file order).
struct TgaImage {
    // Pixel formats by their GL enumerant values, so that reading images needs no GL header.
    static constexpr std::uint32_t Rgb = 0x1907;       // GL_RGB
    static constexpr std::uint32_t Rgba = 0x1908;      // GL_RGBA
    static constexpr std::uint32_t Luminance = 0x1909; // GL_LUMINANCE

    TgaHeader header;
    std::int32_t bytesPerPixel = 0;  // bits per pixel / 8
    std::int32_t imageSize = 0;      // width * height * bytesPerPixel
    std::uint32_t pixelFormat = 0;   // Rgb for 24 bits, Rgba for 32, Luminance for the checkerboard, else 0
    std::vector<std::uint8_t> pixels;
};
