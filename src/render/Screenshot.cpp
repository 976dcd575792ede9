/*
 * Reads the back buffer into memory, writes it out as a PNG and measures how much was drawn.
 * savePng() turns the rows into PNG order, storedZlib() wraps them in an uncompressed stream, and
 * putChunk() frames each piece with its length and checksum. The two pixel counts work on the
 * captured bytes and need no GL.
 */
#include "render/Screenshot.h"

#include "platform/BinaryFile.h"

#include <GL/gl.h>
#include <array>
#include <set>

namespace {

// The CRC that PNG chunks carry, taken a byte at a time through a table built on the first call.
// Passing an earlier result as crc continues it over more data.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Most significant byte first, the order PNG uses: 258 becomes 0, 0, 1, 2.
void putU32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void putChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data)
{
    putU32(out, static_cast<std::uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length, so those two are joined first.
    std::vector<std::uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    putU32(out, crc32(typed.data(), typed.size()));
}

// A zlib stream of stored (uncompressed) blocks.
std::vector<std::uint8_t> storedZlib(const std::vector<std::uint8_t>& raw)
{
    std::vector<std::uint8_t> out = {0x78, 0x01};
    std::size_t offset = 0;
    // Runs at least once, so empty input still gets the final block a stream must have.
    do {
        // A stored block gives its length in 16 bits: 70000 bytes go out as blocks of 65535 and
        // 4465.
        const std::size_t size = std::min<std::size_t>(65535, raw.size() - offset);
        const bool last = offset + size == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<std::uint8_t>(size & 0xFF));
        out.push_back(static_cast<std::uint8_t>(size >> 8));
        // The length is repeated with its bits inverted, low byte first, as the format demands.
        out.push_back(static_cast<std::uint8_t>(~size & 0xFF));
        out.push_back(static_cast<std::uint8_t>((~size >> 8) & 0xFF));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(offset),
                   raw.begin() + static_cast<std::ptrdiff_t>(offset + size));
        offset += size;
    } while (offset < raw.size());
    // The Adler-32 checksum that ends a zlib stream, taken over the raw bytes and not the block
    // headers.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    putU32(out, (b << 16) | a);
    return out;
}

} // namespace

Screenshot Screenshot::capture(int x, int y, int width, int height)
{
    Screenshot shot;
    shot.width = width;
    shot.height = height;
    shot.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Rows must follow each other without padding, as the buffer size above and the indexing in
    // savePng() assume. The setting stays in force after the capture.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, shot.rgba.data());
    return shot;
}

bool Screenshot::savePng(const std::string& path) const
{
    std::vector<std::uint8_t> raw;
    // Each row takes three bytes a pixel and one filter byte: 7 for a width of 2.
    raw.reserve(static_cast<std::size_t>(height) * (static_cast<std::size_t>(width) * 3 + 1));
    // GL's first row is the bottom one and PNG's the top one, so the rows go out backwards.
    for (int row = height - 1; row >= 0; --row) {
        raw.push_back(0); // no filter
        for (int col = 0; col < width; ++col) {
            // Alpha, the fourth byte, is dropped.
            const std::uint8_t* p = &rgba[(static_cast<std::size_t>(row) * width + col) * 4];
            raw.insert(raw.end(), p, p + 3);
        }
    }
    std::vector<std::uint8_t> header;
    putU32(header, static_cast<std::uint32_t>(width));
    putU32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", storedZlib(raw));
    putChunk(png, "IEND", {});
    return BinaryFile::write(path, png);
}

int Screenshot::litPixels() const
{
    int lit = 0;
    // Alpha is ignored, so an opaque black pixel is not lit.
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
        lit += (rgba[i] | rgba[i + 1] | rgba[i + 2]) != 0 ? 1 : 0;
    return lit;
}

int Screenshot::distinctColours(int limit) const
{
    std::set<std::uint32_t> colours;
    // Stops as soon as the limit is reached, which spares a colourful picture the full scan; a
    // limit of 0 gives 0.
    for (std::size_t i = 0; i + 3 < rgba.size() && static_cast<int>(colours.size()) < limit; i += 4)
        colours.insert(static_cast<std::uint32_t>(rgba[i]) << 16 | rgba[i + 1] << 8 | rgba[i + 2]);
    return static_cast<int>(colours.size());
}
