/*
 * Copies pixels out of OpenGL and answers simple questions about them. The measures step through
 * the buffer four bytes at a time, ignore alpha and skip an incomplete last pixel, so they also
 * work on an empty picture.
 */
#include "pictures/Screenshot.h"

#include "platform/Gl.h"

#include <set>

Screenshot Screenshot::capture(int x, int y, int width, int height)
{
    Screenshot shot;
    shot.width = width;
    shot.height = height;
    shot.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Rows must follow each other without padding to fit the buffer: an alignment of 8 left set
    // elsewhere would pad a row of 3 pixels from 12 to 16 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, shot.rgba.data());
    return shot;
}

int Screenshot::litPixels() const
{
    int lit = 0;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
        lit += (rgba[i] | rgba[i + 1] | rgba[i + 2]) != 0 ? 1 : 0;
    return lit;
}

int Screenshot::distinctColours(int limit) const
{
    std::set<std::uint32_t> colours;
    // Stops as soon as the limit is reached, which keeps the set small on colourful pictures.
    for (std::size_t i = 0; i + 3 < rgba.size() && static_cast<int>(colours.size()) < limit; i += 4)
        colours.insert(static_cast<std::uint32_t>(rgba[i]) << 16 | rgba[i + 1] << 8 | rgba[i + 2]);
    return static_cast<int>(colours.size());
}

std::uint64_t Screenshot::rgbHash() const
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            hash ^= rgba[i + c];
            hash *= 0x100000001b3ULL;
        }
    }
    return hash;
}

bool Screenshot::consistent() const
{
    // The signs are tested first, since a negative side would turn into a huge number in the
    // casts.
    return width > 0 && height > 0 &&
           rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}
