#pragma once

#include "pictures/Screenshot.h"

#include <filesystem>
#include <string>

// A picture on disk, without alpha, as the tools and the bench save them: a PNG file on Linux (through
// libpng) and, where the build has no PNG library, a TGA file on Windows (through the project's own writer;
// the game reads the format).
class PictureFile {
public:
    // The file name's extension, without the dot: "png" or "tga".
    static const char* extension();
    // Writes the picture; an empty string when it was written, else one line naming the file (in UTF-8) and
    // the reason.
    static std::string write(const std::filesystem::path& path, const Screenshot& picture);
};
