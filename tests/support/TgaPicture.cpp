/*
 * Decodes a TGA file and widens each three-byte pixel to four with an opaque alpha, keeping the
 * order of rows and channels the decoder delivered.
 */
#include "support/TgaPicture.h"

#include "textures/TgaReader.h"

Screenshot readTgaPicture(const std::string& path)
{
    TgaImage image;
    Screenshot picture;
    if (readTgaFile(path, image) != TgaError::None || image.bytesPerPixel != 3)
        return picture;
    picture.width = image.header.width;
    picture.height = image.header.height;
    for (std::size_t i = 0; i + 2 < image.pixels.size(); i += 3)
        picture.rgba.insert(picture.rgba.end(), {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2], 255});
    return picture;
}
