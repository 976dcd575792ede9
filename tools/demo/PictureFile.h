#pragma once

#include "pictures/Screenshot.h"

#include <filesystem>
#include <string>

// A picture of a replay on disk, without alpha: a PNG file on Linux (through libpng) and, where the tool
// has no PNG library, a TGA file on Windows (through the project's own writer; the game reads the format).
class PictureFile {
public:
    // The file name's extension, without the dot: "png" or "tga".
    static const char* extension();
    // Writes the picture; an empty string when it was written, else one line naming the file (in UTF-8) and
    // the reason.
    static std::string write(const std::filesystem::path& path, const Screenshot& picture);
};
