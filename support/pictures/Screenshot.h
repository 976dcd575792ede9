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
    // Each channel the mean of the (2 * radius + 1) x (2 * radius + 1) pixels around it, rounded: what the eye
    // sees of a picture once single pixels no longer stand out. Only the pixels whose whole box lies inside
    // the picture are kept, so the result is 2 * radius narrower and lower (and empty when the picture is not
    // larger than the box); an edge repeated outside the picture would outweigh what lies inside. A picture
    // that is not consistent(), or a radius of 0, is returned as it is.
    Screenshot blurred(int radius) const;
    // True when rgba holds exactly width x height pixels of a non-empty picture.
    bool consistent() const;
};
