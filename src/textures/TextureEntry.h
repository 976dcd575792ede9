#pragma once

#include "textures/TgaImage.h"

#include <GL/gl.h>

// What making one texture gave: the file's image fields (without pixels) and the GL texture name.
struct TextureEntry {
    TgaImage image;
    GLuint texture = 0;
};
