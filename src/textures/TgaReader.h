#pragma once

#include "textures/TgaImage.h"

#include <cstdint>
#include <string>
#include <vector>

// Why a TGA file could not be used; each has its console message.
enum class TgaError {
    None,
    FileNotFound,
    ColourMapped,
    UnsupportedRgb,
    Greyscale,
    UnsupportedCompressedRgb,
    UnsupportedType,
    BadSize,
    Truncated,
    RunOverflow,
};

// The console message of an error, as written before " - " and the path.
const char* tgaErrorMessage(TgaError error);

// Decodes a whole TGA file from memory into image (no GL, no console). On failure the image holds no pixels.
// Pixel data starts after the header and the ID field; rows stay in file order (the origin bit is ignored).
// Never reads outside `bytes` and never writes outside the image-size bytes of the pixel buffer.
TgaError decodeTga(const std::vector<std::uint8_t>& bytes, TgaImage& image);

// Reads a TGA file. On failure writes "<message> - <path>", uploads a 128 x 128 grey checkerboard into the
// currently bound GL_TEXTURE_2D, describes it in image (without pixels) and returns false.
bool ReadTga(TgaImage& image, const std::string& path);

// Uploads the checkerboard fallback into the bound texture and describes it in image.
void uploadCheckerboard(TgaImage& image);
