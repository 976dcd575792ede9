#pragma once

#include "Rect.h"
#include "Rgb.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

// How an image is stored as TGA.
struct TgaStyle {
    int bitsPerPixel = 24; // 24 or 32
    bool runLength = false;
};

// An RGBA image in the row order it is stored in the file: row 0 is texture coordinate t = 0.
class Image {
public:
    Image() = default;
    Image(int width, int height);

    int width() const { return w; }
    int height() const { return h; }

    void set(int x, int y, Rgb colour, float alpha = 1.0f);

    // Paints every pixel of the rectangle (clipped to the image); the painter gets the pixel's position
    // relative to the rectangle's corner.
    void paint(const Rect& area, const std::function<Rgb(int x, int y)>& painter);
    void fill(const Rect& area, Rgb colour);

    // The pixels as R, G, B[, A] rows for the TGA writer.
    std::vector<std::uint8_t> packed(int bitsPerPixel) const;
    bool save(const std::string& path, TgaStyle style) const;

private:
    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> rgba;
};

} // namespace assetgen
