#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A picture of the GL back buffer, for tests, tools and the bench.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // rows bottom to top, as GL reads them

    // Reads a region of the back buffer of the current context.
    static Screenshot capture(int x, int y, int width, int height);
    // Writes a PNG file (top row first), with stored deflate blocks: no compression library needed.
    bool savePng(const std::string& path) const;
    // Pixels that are not black.
    int litPixels() const;
    // Distinct colours, counted up to `limit`.
    int distinctColours(int limit) const;
};
