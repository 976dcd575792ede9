/*
 * Saves a picture through PngFile and turns its success flag and error text into one string.
 */
#include "pictures/PictureFile.h"

#include "pictures/PngFile.h"

const char* PictureFile::extension()
{
    return "png";
}

std::string PictureFile::write(const std::filesystem::path& path, const Screenshot& picture)
{
    PngFile file(path.string());
    return file.write(picture) ? "" : file.error();
}
