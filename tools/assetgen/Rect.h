#pragma once

namespace assetgen {

// A rectangle of skin pixels: x, y is the corner with the smallest coordinates (y is the row, which is
// also the texture coordinate t, since the game uploads rows in file order).
struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    // The same rectangle shrunk by n pixels on every side; texture coordinates stay this far from the
    // edge of their painted region so that the smaller mipmap levels do not mix in the neighbours.
    Rect inset(int n) const { return {x + n, y + n, w - 2 * n, h - 2 * n}; }
};

} // namespace assetgen
