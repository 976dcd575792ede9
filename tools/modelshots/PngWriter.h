#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes 8-bit RGB pictures as PNG files without a compression library: the image data goes into
// stored (uncompressed) deflate blocks, which every PNG reader accepts.
class PngWriter {
public:
    // `rgb` holds width * height pixels, rows top to bottom.
    static bool save(const std::string& path, const std::vector<std::uint8_t>& rgb, int width, int height);
    static std::vector<std::uint8_t> encode(const std::vector<std::uint8_t>& rgb, int width, int height);
};
