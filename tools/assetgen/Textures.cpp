#include "Textures.h"

#include "Masonry.h"

#include <cmath>

namespace assetgen {

namespace {

// A soft round glow: white-hot in the middle, through yellow and orange to fully transparent at the
// rim (the particles are tinted orange and added onto the scene with this alpha).
Image fireGlow()
{
    const int size = 64;
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / size * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / size * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float glow = 1.0f - smoothstep(0.0f, 1.0f, r);
            const Rgb colour = r < 0.35f ? mix(hex(0xFFFFF0), hex(0xFFE080), r / 0.35f)
                                         : mix(hex(0xFFE080), hex(0xFF7020), clamp01((r - 0.35f) / 0.65f));
            image.set(x, y, colour, r >= 1.0f ? 0.0f : glow * glow);
        }
    }
    return image;
}

Image ceiling()
{
    Image image(256, 256);
    paintRegion(image, {0, 0, 256, 256}, vaultedCeiling(121));
    return image;
}

// A horizontal bar of `fill` with a darker rim, optionally on a transparent ground.
Image barImage(Rgb fill, Rgb rim, bool transparentGround)
{
    const int w = 64;
    const int h = 16;
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool edge = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
            const float shade = 0.75f + 0.5f * (static_cast<float>(y) / h) * (1.0f - static_cast<float>(y) / h) * 2.0f;
            const bool inner = x >= 3 && y >= 3 && x < w - 3 && y < h - 3;
            if (edge)
                image.set(x, y, rim);
            else if (inner)
                image.set(x, y, fill * shade);
            else
                image.set(x, y, rim * 0.5f, transparentGround ? 0.0f : 1.0f);
        }
    }
    return image;
}

} // namespace

void addEffectTextures(AssetSet& assets)
{
    assets.textures.push_back({"fire", fireGlow(), {32, false}});
    assets.textures.push_back({"ceiling", ceiling(), {24, true}});
    assets.textures.push_back({"bar", barImage(hex(0xC02020), hex(0xE0C040), false), {24, true}});
    assets.textures.push_back({"herobar", barImage(hex(0xD03020), hex(0xF0D060), true), {32, true}});
    assets.textures.push_back({"monsterbar", barImage(hex(0x208020), hex(0xE0C040), false), {24, false}});
}

} // namespace assetgen
