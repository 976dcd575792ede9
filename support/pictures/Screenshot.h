#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A picture of RGBA pixels for tests, tools and the bench: a capture of the GL back buffer or a PNG file
// read back (see PngFile).
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // rows bottom to top, as GL reads them

    // Reads a region of the back buffer of the current context.
    static Screenshot capture(int x, int y, int width, int height);
    // Pixels that are not black.
    int litPixels() const;
    // Distinct colours, counted up to `limit`.
    int distinctColours(int limit) const;
    // FNV-1a (64 bits) of the red, green and blue bytes of every pixel, in the order GL reads them: two
    // pictures with the same colours have the same hash, whatever their alpha.
    std::uint64_t rgbHash() const;
    // True when rgba holds exactly width x height pixels of a non-empty picture.
    bool consistent() const;
};
