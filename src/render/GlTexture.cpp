/*
 * Creates, moves and releases a GL texture name, counting it as live only while one is held.
 */
#include "render/GlTexture.h"

#include "render/GlObjectCounts.h"

GlTexture& GlTexture::operator=(GlTexture&& other) noexcept
{
    if (this != &other) {
        reset();
        name = other.name;
        // Otherwise the source's destructor would delete the texture this object now owns.
        other.name = 0;
    }
    return *this;
}

GlTexture GlTexture::generate()
{
    GlTexture texture;
    glGenTextures(1, &texture.name);
    if (texture.name != 0)
        ++GlObjectCounts::live().textures;
    return texture;
}

void GlTexture::reset()
{
    if (name != 0) {
        glDeleteTextures(1, &name);
        --GlObjectCounts::live().textures;
        name = 0;
    }
}
