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
    // True when rgba holds exactly width x height pixels of a non-empty picture.
    bool consistent() const;
};
