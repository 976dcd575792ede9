#include "pictures/PictureFile.h"

#include "writers/TgaWriter.h"

#include <cstddef>
#include <vector>

const char* PictureFile::extension()
{
    return "tga";
}

// 24-bit, uncompressed, rows bottom to top as the capture holds them (a TGA file's own order).
std::string PictureFile::write(const std::filesystem::path& path, const Screenshot& picture)
{
    std::vector<std::uint8_t> rgb;
    rgb.reserve(picture.rgba.size() / 4 * 3);
    for (std::size_t i = 0; i + 3 < picture.rgba.size(); i += 4)
        rgb.insert(rgb.end(), {picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2]});
    if (!TgaWriter::save(path, picture.width, picture.height, 24, false, rgb))
        return path.u8string() + ": cannot be written";
    return "";
}
