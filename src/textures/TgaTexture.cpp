/*
 * Reads a TGA file for a texture and, when that fails, logs the reason and uploads a generated
 * checkerboard instead. A good file is only decoded and its pixels are left for the caller to
 * upload, while the fallback goes straight to GL, so the target texture must be bound before the
 * call.
 */
#include "textures/TgaTexture.h"

#include "platform/Console.h"
#include "platform/Gl.h"
#include "textures/TgaReader.h"

#include <cstdint>
#include <vector>

namespace {

constexpr int CheckerSize = 128;
constexpr int CheckerSquareBit = 0x10; // 16-pixel squares

} // namespace

bool ReadTga(TgaImage& image, const std::string& path)
{
    const TgaError error = readTgaFile(path, image);
    if (error == TgaError::None)
        return true;
    Console::line(std::string(tgaErrorMessage(error)) + " - " + path);
    uploadCheckerboard(image);
    return false;
}

void uploadCheckerboard(TgaImage& image)
{
    std::vector<std::uint8_t> board(static_cast<std::size_t>(CheckerSize) * CheckerSize);
    for (int row = 0; row < CheckerSize; ++row) {
        // Bit 4 of row ^ col changes every 16 pixels either way: (0, 0) gives 0 and white, (0, 16)
        // gives 0x10 and black, (16, 16) gives 0 and white again.
        for (int col = 0; col < CheckerSize; ++col)
            board[static_cast<std::size_t>(row) * CheckerSize + col] = ((row ^ col) & CheckerSquareBit) ? 0 : 255;
    }
    GLint previousAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE4, CheckerSize, CheckerSize, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE,
                 board.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);

    // Overwrites the size, type and depth that a rejected file's header may have left in image.
    image.header.width = CheckerSize;
    image.header.height = CheckerSize;
    image.header.imageType = TgaHeader::Greyscale;
    image.header.bitsPerPixel = 8;
    image.bytesPerPixel = 1;
    image.imageSize = CheckerSize * CheckerSize;
    image.pixelFormat = TgaImage::Luminance;
    image.pixels = std::vector<std::uint8_t>();
}
