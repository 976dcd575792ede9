/*
 * Builds a TGA image in memory, header first and then the pixels, and can hand the bytes to
 * BinaryFile to store. Both the plain and the run-length path send each stored pixel through one
 * helper, so the channel order is the same in either form.
 */
#include "writers/TgaWriter.h"

#include "platform/BinaryFile.h"

#include <cstring>

namespace {

// A packet header keeps the pixel count minus one in its low seven bits, so 127 stands for the
// longest packet.
constexpr int MaxPacket = 128;

// TGA stores blue first, so red and blue trade places; alpha follows only at four bytes per pixel.
void appendPixel(std::vector<std::uint8_t>& out, const std::uint8_t* rgba, int bytesPerPixel)
{
    out.push_back(rgba[2]);
    out.push_back(rgba[1]);
    out.push_back(rgba[0]);
    if (bytesPerPixel == 4)
        out.push_back(rgba[3]);
}

// Run packets for runs of two or more equal pixels, raw packets for the rest; packets may cross rows.
void appendRunLength(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& pixels, int count,
                     int bytesPerPixel)
{
    auto same = [&](int a, int b) {
        return std::memcmp(&pixels[static_cast<std::size_t>(a) * bytesPerPixel],
                           &pixels[static_cast<std::size_t>(b) * bytesPerPixel], bytesPerPixel) == 0;
    };
    int i = 0;
    while (i < count) {
        int run = 1;
        while (i + run < count && run < MaxPacket && same(i, i + run))
            ++run;
        if (run >= 2) {
            // The high bit marks a run: five equal pixels give 0x84, followed by the pixel once.
            out.push_back(static_cast<std::uint8_t>(0x80 | (run - 1)));
            appendPixel(out, &pixels[static_cast<std::size_t>(i) * bytesPerPixel], bytesPerPixel);
            i += run;
            continue;
        }
        int raw = 1;
        // Stops before a pixel that equals its successor, leaving that pair to a run packet: A B B
        // gives raw A, then a run of two. The last pixel has no successor to compare, so it joins
        // the raw packet.
        while (i + raw < count && raw < MaxPacket && !(i + raw + 1 < count && same(i + raw, i + raw + 1)))
            ++raw;
        out.push_back(static_cast<std::uint8_t>(raw - 1));
        for (int k = 0; k < raw; ++k)
            appendPixel(out, &pixels[static_cast<std::size_t>(i + k) * bytesPerPixel], bytesPerPixel);
        i += raw;
    }
}

} // namespace

std::vector<std::uint8_t> TgaWriter::write(int width, int height, int bitsPerPixel, bool runLength,
                                           const std::vector<std::uint8_t>& pixels)
{
    const int bytesPerPixel = bitsPerPixel / 8;
    // The 18-byte header holds width and height low byte first, and its last byte gives the number
    // of alpha bits.
    std::vector<std::uint8_t> out = {
        0, 0, static_cast<std::uint8_t>(runLength ? 10 : 2), 0, 0, 0, 0, 0, 0, 0, 0, 0,
        static_cast<std::uint8_t>(width & 0xFF), static_cast<std::uint8_t>(width >> 8),
        static_cast<std::uint8_t>(height & 0xFF), static_cast<std::uint8_t>(height >> 8),
        static_cast<std::uint8_t>(bitsPerPixel), static_cast<std::uint8_t>(bytesPerPixel == 4 ? 8 : 0),
    };
    const int count = width * height;
    if (runLength) {
        appendRunLength(out, pixels, count, bytesPerPixel);
    } else {
        for (int i = 0; i < count; ++i)
            appendPixel(out, &pixels[static_cast<std::size_t>(i) * bytesPerPixel], bytesPerPixel);
    }
    return out;
}

bool TgaWriter::save(const std::filesystem::path& path, int width, int height, int bitsPerPixel, bool runLength,
                     const std::vector<std::uint8_t>& pixels)
{
    return BinaryFile::write(path, write(width, height, bitsPerPixel, runLength, pixels));
}
