#include "support/TexturePixels.h"

TexturePixels TexturePixels::read(GLuint texture, GLenum format, int channels)
{
    TexturePixels out;
    // A texture drawn into through a framebuffer object may still be in the rasterizer's hands when the frame
    // that drew it has moved on; reading it from the processor must wait for that.
    glFinish();
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &out.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &out.height);
    out.bytes.resize(static_cast<std::size_t>(out.width) * out.height * channels);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (!out.bytes.empty())
        glGetTexImage(GL_TEXTURE_2D, 0, format, GL_UNSIGNED_BYTE, out.bytes.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return out;
}
