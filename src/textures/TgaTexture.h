#pragma once

#include "textures/TgaImage.h"

#include <string>

// TGA files on their way into GL textures: the reader with its console line and its fallback.

// Reads a TGA file. On failure writes "<message> - <path>", uploads a 128 x 128 grey checkerboard into the
// currently bound GL_TEXTURE_2D, describes it in image (without pixels) and returns false.
bool ReadTga(TgaImage& image, const std::string& path);

// Uploads the checkerboard fallback into the bound texture and describes it in image.
void uploadCheckerboard(TgaImage& image);
