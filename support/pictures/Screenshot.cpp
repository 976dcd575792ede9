#include "pictures/Screenshot.h"

#include "platform/Gl.h"

#include <algorithm>
#include <set>

Screenshot Screenshot::capture(int x, int y, int width, int height)
{
    Screenshot shot;
    shot.width = width;
    shot.height = height;
    shot.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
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

namespace {

// One pass of a box blur along rows (step 4, run across `width` pixels) or columns.
std::vector<std::uint8_t> boxPass(const std::vector<std::uint8_t>& from, int width, int height, int radius, bool alongRows)
{
    std::vector<std::uint8_t> to(from.size());
    const int length = alongRows ? width : height;
    const int lines = alongRows ? height : width;
    const int window = 2 * radius + 1;
    auto at = [&](int line, int i) {
        const int clamped = std::clamp(i, 0, length - 1);
        const int x = alongRows ? clamped : line;
        const int y = alongRows ? line : clamped;
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    };
    for (int line = 0; line < lines; ++line) {
        for (int c = 0; c < 4; ++c) {
            int sum = 0;
            for (int i = -radius; i <= radius; ++i)
                sum += from[at(line, i) + c];
            for (int i = 0; i < length; ++i) {
                to[at(line, i) + c] = static_cast<std::uint8_t>((sum + window / 2) / window);
                sum += from[at(line, i + radius + 1) + c] - from[at(line, i - radius) + c];
            }
        }
    }
    return to;
}

} // namespace

Screenshot Screenshot::blurred(int radius) const
{
    if (!consistent() || radius <= 0)
        return *this;
    Screenshot result = *this;
    result.rgba = boxPass(boxPass(rgba, width, height, radius, true), width, height, radius, false);
    return result;
}

bool Screenshot::consistent() const
{
    return width > 0 && height > 0 &&
           rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}
