#pragma once

#include "render/GlTexture.h"
#include "textures/TextureEntry.h"

#include <string>
#include <vector>

// Makes one mipmapped GL texture from a TGA file; an unreadable file gives the checkerboard texture.
// Leaves GL_TEXTURE_2D bound to 0. The caller owns the returned name.
TextureEntry loadTextureFile(const std::string& path);

// One texture slot rather than a set: holds at most one texture, at index 0; every load replaces (and
// deletes) the previous one.
class TextureSet {
public:
    // Always true: a file that cannot be read still gives a (checkerboard) texture.
    bool load(const std::string& path);
    bool hasTexture() const { return !names.empty() && static_cast<bool>(names[0]); }
    // The texture name at index 0, or 0 when the set was never loaded.
    GLuint texture() const { return hasTexture() ? names[0].get() : 0; }
    // Binds the texture to GL_TEXTURE_2D when there is one; otherwise the previous binding stays.
    bool bind() const;

    std::vector<GlTexture> names;
    std::vector<TextureEntry> entries;
};
