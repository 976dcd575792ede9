#pragma once

#include "platform/Gl.h"
#include "textures/TgaImage.h"

// What making one texture gave: the file's image fields (without pixels) and the GL texture name.
struct TextureEntry {
    TgaImage image;
    GLuint texture = 0;
};
