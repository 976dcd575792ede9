/*
 * Moves pictures between memory and disk through libpng's simplified API, which works on a
 * png_image that describes the pixels and carries any error text. Both directions clear the last
 * failure, check the limits, then hand libpng a negative row step so that it turns the rows over.
 * Memory holds RGBA with the bottom row first, while the file holds RGB with the top row first. A
 * reason for failing goes through one helper that puts the path in front.
 */
#include "pictures/PngFile.h"

#include <png.h>
#include <utility>

namespace {

constexpr int RgbBytes = 3;
constexpr int RgbaBytes = 4;

// The file's rows as RGB, kept bottom to top like the picture's; libpng turns them over on write.
std::vector<std::uint8_t> rgbOf(const Screenshot& picture)
{
    const std::size_t pixels = picture.rgba.size() / RgbaBytes;
    std::vector<std::uint8_t> rgb(pixels * RgbBytes);
    for (std::size_t i = 0; i < pixels; ++i) {
        rgb[i * RgbBytes] = picture.rgba[i * RgbaBytes];
        rgb[i * RgbBytes + 1] = picture.rgba[i * RgbaBytes + 1];
        rgb[i * RgbBytes + 2] = picture.rgba[i * RgbaBytes + 2];
    }
    return rgb;
}

// Grey files lack the colour flag, 16-bit ones carry the linear flag and palette ones the colour
// map flag, so these three tests leave 8-bit RGB with or without alpha.
bool isEightBitColour(png_uint_32 format)
{
    return (format & PNG_FORMAT_FLAG_COLOR) != 0 && (format & PNG_FORMAT_FLAG_LINEAR) == 0 &&
           (format & PNG_FORMAT_FLAG_COLORMAP) == 0;
}

// libpng rejects an image without its version number, and the zeroed fields tell it that no read
// or write is under way.
png_image emptyImage()
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    return image;
}

} // namespace

PngFile::PngFile(std::string path) : filePath(std::move(path))
{
}

bool PngFile::write(const Screenshot& picture)
{
    failure.clear();
    // This has to come before the conversion and the row step, which both rely on the buffer
    // matching the size.
    if (!picture.consistent() || picture.width > MaxSide || picture.height > MaxSide) {
        fail("a " + std::to_string(picture.width) + " x " + std::to_string(picture.height) + " picture of " +
             std::to_string(picture.rgba.size()) + " bytes cannot be written");
        return false;
    }
    png_image image = emptyImage();
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGB;
    const std::vector<std::uint8_t> rgb = rgbOf(picture);
    // The size of the step is one row without padding, and the minus sign says that the buffer
    // starts with the bottom row: a width of 100 gives -300.
    const png_int_32 bottomUp = -static_cast<png_int_32>(picture.width * RgbBytes);
    if (png_image_write_to_file(&image, filePath.c_str(), 0, rgb.data(), bottomUp, nullptr) == 0) {
        fail(image.message);
        return false;
    }
    return true;
}

std::optional<Screenshot> PngFile::read()
{
    failure.clear();
    png_image image = emptyImage();
    if (png_image_begin_read_from_file(&image, filePath.c_str()) == 0) {
        fail(image.message);
        return std::nullopt;
    }
    // The header alone has been read here, so an unsuitable file is refused before memory is set
    // aside for its pixels.
    if (!isEightBitColour(image.format) || image.width > MaxSide || image.height > MaxSide) {
        const bool colour = isEightBitColour(image.format);
        fail(colour ? "the picture is " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                          " pixels, more than " + std::to_string(MaxSide) + " on a side"
                    : std::string("not an 8-bit RGB or RGBA picture"));
        // Leaving between begin and finish would leak libpng's read state and the open file; the
        // finish call frees them itself.
        png_image_free(&image);
        return std::nullopt;
    }
    Screenshot picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgba.resize(static_cast<std::size_t>(image.width) * image.height * RgbaBytes);
    // Changing the format after the header was read asks libpng to convert, so RGB files also
    // arrive as four bytes a pixel.
    image.format = PNG_FORMAT_RGBA;
    const png_int_32 bottomUp = -static_cast<png_int_32>(image.width * RgbaBytes);
    if (png_image_finish_read(&image, nullptr, picture.rgba.data(), bottomUp, nullptr) == 0) {
        // libpng's words for a file that ends before its picture does.
        const std::string reason = image.message;
        fail(reason == "Read Error" ? "the file ends before the picture does (Read Error)" : reason);
        return std::nullopt;
    }
    return picture;
}

void PngFile::fail(const std::string& reason)
{
    failure = filePath + ": " + reason;
}
