#pragma once

#include "platform/Gl.h"

#include <cstdint>
#include <vector>

// Level 0 of a texture as read back from GL, rows packed tightly, bottom row first.
struct TexturePixels {
    GLint width = 0;
    GLint height = 0;
    std::vector<std::uint8_t> bytes;

    // In the given format with `channels` bytes a pixel; leaves no texture bound.
    static TexturePixels read(GLuint texture, GLenum format, int channels);
};
