/*
 * Captures a region of the back buffer and reduces it to figures that can be compared: lit pixels,
 * distinct colours, a hash, or a blurred copy. The counts and the hash walk rgba four bytes at a
 * time and pass over alpha, while the blur averages alpha too.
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
    // The limit is tested before each insertion, so the count never passes it, and a limit of 0
    // gives 0.
    for (std::size_t i = 0; i + 3 < rgba.size() && static_cast<int>(colours.size()) < limit; i += 4)
        colours.insert(static_cast<std::uint32_t>(rgba[i]) << 16 | rgba[i + 1] << 8 | rgba[i + 2]);
    return static_cast<int>(colours.size());
}

std::uint64_t Screenshot::rgbHash() const
{
    // Width and height do not enter the hash: a 2 x 3 and a 3 x 2 picture with the same bytes hash
    // alike.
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

// The means of every run of `window` pixels along the rows (step 4 bytes) or the columns of `from`, which is
// `width` x `height` pixels: the result is `window - 1` pixels shorter in that direction.
std::vector<std::uint8_t> boxPass(const std::vector<std::uint8_t>& from, int width, int height, int window, bool alongRows)
{
    // A row of 5 pixels under a window of 3 leaves 3 means.
    const int outWidth = alongRows ? width - window + 1 : width;
    const int outHeight = alongRows ? height : height - window + 1;
    std::vector<std::uint8_t> to(static_cast<std::size_t>(outWidth) * static_cast<std::size_t>(outHeight) * 4);
    const int lines = alongRows ? height : width;
    const int length = alongRows ? outWidth : outHeight;
    auto index = [](int x, int y, int w) {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
    };
    auto in = [&](int line, int i) { return alongRows ? index(i, line, width) : index(line, i, width); };
    auto out = [&](int line, int i) { return alongRows ? index(i, line, outWidth) : index(line, i, outWidth); };
    for (int line = 0; line < lines; ++line) {
        for (int c = 0; c < 4; ++c) {
            int sum = 0;
            for (int i = 0; i < window; ++i)
                sum += from[in(line, i) + c];
            for (int i = 0; i < length; ++i) {
                // Half the window is added to round to the nearest: for a window of 3, a sum of 5
                // gives 2 and a sum of 4 gives 1.
                to[out(line, i) + c] = static_cast<std::uint8_t>((sum + window / 2) / window);
                // The sum slides by one pixel, so the cost does not grow with the window. After
                // the last mean no pixel is left to enter, and reading one would run past the
                // line.
                if (i + 1 < length)
                    sum += from[in(line, i + window) + c] - from[in(line, i) + c];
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
    const int window = 2 * radius + 1;
    Screenshot result;
    if (width < window || height < window)
        return result;
    result.width = width - window + 1;
    result.height = height - window + 1;
    // A box mean splits into a pass along rows and one along columns. The second pass takes the
    // narrowed width but still the full height.
    result.rgba = boxPass(boxPass(rgba, width, height, window, true), result.width, height, window, false);
    return result;
}

bool Screenshot::consistent() const
{
    return width > 0 && height > 0 &&
           rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}
