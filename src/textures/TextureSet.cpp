#include "textures/TextureSet.h"

#include "textures/TgaTexture.h"

#include <GL/glu.h>

namespace {

// Reads the file into the texture `name`: the full mipmap chain for a readable file, the checkerboard
// (level 0 only) for any other. Leaves GL_TEXTURE_2D bound to 0.
TextureEntry fillTexture(GLuint name, const std::string& path)
{
    glBindTexture(GL_TEXTURE_2D, name);
    TextureEntry entry;
    entry.texture = name;
    if (ReadTga(entry.image, path) && !entry.image.pixels.empty()) {
        // Rows are tightly packed; widths that are not a multiple of 4 would be skewed by the default.
        GLint previousAlignment = 4;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const GLint format = static_cast<GLint>(entry.image.pixelFormat);
        gluBuild2DMipmaps(GL_TEXTURE_2D, format, entry.image.header.width, entry.image.header.height,
                          entry.image.pixelFormat, GL_UNSIGNED_BYTE, entry.image.pixels.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
    }
    entry.image.pixels = std::vector<std::uint8_t>();
    glBindTexture(GL_TEXTURE_2D, 0);
    return entry;
}

} // namespace

TextureEntry loadTextureFile(const std::string& path)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    return fillTexture(name, path);
}

bool TextureSet::load(const std::string& path)
{
    GlTexture texture = GlTexture::generate();
    TextureEntry entry = fillTexture(texture.get(), path);
    names.resize(1);
    entries.resize(1);
    names[0] = std::move(texture);
    entries[0] = std::move(entry);
    return true;
}

bool TextureSet::bind() const
{
    if (!hasTexture())
        return false;
    glBindTexture(GL_TEXTURE_2D, texture());
    return true;
}
