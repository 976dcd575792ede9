/*
 * Stores colours as four bytes per pixel and hands them to the TGA writer. paint and fill go
 * through set, which clips and converts; save first repacks the pixels to the channels the style
 * asks for.
 */
#include "Image.h"

#include "writers/TgaWriter.h"

#include <cmath>

namespace assetgen {

namespace {

// Clamping comes before the cast because a highlight such as 1.2 would otherwise become 306 and
// wrap to 50.
std::uint8_t toByte(float v)
{
    return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f));
}

} // namespace

// A new image is opaque white.
Image::Image(int width, int height)
    : w(width), h(height), rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 255)
{
}

void Image::set(int x, int y, Rgb colour, float alpha)
{
    if (x < 0 || y < 0 || x >= w || y >= h)
        return;
    std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
    p[0] = toByte(colour.r);
    p[1] = toByte(colour.g);
    p[2] = toByte(colour.b);
    p[3] = toByte(alpha);
}

// The painter is also called for pixels outside the image; set then drops the result.
void Image::paint(const Rect& area, const std::function<Rgb(int x, int y)>& painter)
{
    for (int y = 0; y < area.h; ++y)
        for (int x = 0; x < area.w; ++x)
            set(area.x + x, area.y + y, painter(x, y));
}

void Image::fill(const Rect& area, Rgb colour)
{
    paint(area, [colour](int, int) { return colour; });
}

std::vector<std::uint8_t> Image::packed(int bitsPerPixel) const
{
    const int channels = bitsPerPixel / 8;
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(w) * h * channels);
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        out.insert(out.end(), rgba.begin() + static_cast<std::ptrdiff_t>(i),
                   rgba.begin() + static_cast<std::ptrdiff_t>(i + channels));
    return out;
}

bool Image::save(const std::string& path, TgaStyle style) const
{
    return TgaWriter::save(path, w, h, style.bitsPerPixel, style.runLength, packed(style.bitsPerPixel));
}

} // namespace assetgen
