#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Writes true-colour TGA files, 24 or 32 bits, uncompressed (type 2) or run-length encoded (type 10).
// Pixels are given as R, G, B[, A] rows in the order they are to be stored (the reader keeps that order;
// row 0 becomes texture coordinate t = 0).
class TgaWriter {
public:
    static std::vector<std::uint8_t> write(int width, int height, int bitsPerPixel, bool runLength,
                                           const std::vector<std::uint8_t>& pixels);
    static bool save(const std::filesystem::path& path, int width, int height, int bitsPerPixel, bool runLength,
                     const std::vector<std::uint8_t>& pixels);
};
