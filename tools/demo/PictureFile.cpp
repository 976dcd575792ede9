/*
 * Saves a replay's picture through PngFile and returns its error text on failure.
 */
#include "PictureFile.h"

#include "pictures/PngFile.h"

const char* PictureFile::extension()
{
    return "png";
}

std::string PictureFile::write(const std::string& path, const Screenshot& picture)
{
    PngFile file(path);
    return file.write(picture) ? "" : file.error();
}
