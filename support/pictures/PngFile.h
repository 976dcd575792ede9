#pragma once

#include "pictures/Screenshot.h"

#include <optional>
#include <string>

// One PNG file on disk, written and read through libpng. Nothing is thrown or printed: a failed write or
// read returns false or nothing and leaves one line naming the file and the reason in error().
class PngFile {
public:
    // Larger pictures are refused on read: no picture of this project comes near, and a damaged header
    // must not make the reader ask for gigabytes.
    static constexpr int MaxSide = 16384;

    explicit PngFile(std::string path);

    // Writes the picture as an 8-bit RGB file, top row first, deflate-compressed. Alpha is left out: the
    // back buffer's alpha is not part of what a frame shows.
    bool write(const Screenshot& picture);
    // Reads an 8-bit RGB or RGBA file into a picture whose rows run bottom to top like a capture; RGB
    // files get alpha 255. A missing, truncated or damaged file, any other kind of PNG (grey, palette,
    // 16-bit) and one wider or higher than MaxSide give nothing.
    std::optional<Screenshot> read();

    const std::string& path() const { return filePath; }
    const std::string& error() const { return failure; }

private:
    void fail(const std::string& reason);

    std::string filePath;
    std::string failure;
};
