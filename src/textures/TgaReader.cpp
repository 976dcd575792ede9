/*
 * Turns the bytes of a TGA file into tightly packed RGB or RGBA pixels. The header is read first,
 * then type and depth are checked, the ID field is skipped and the size worked out; only then is
 * the pixel buffer allocated and filled by one of two decoders. The first failing step ends the
 * work with its TgaError, so the decoders can rely on 24 or 32 bits and a buffer of exactly
 * imageSize bytes.
 */
#include "textures/TgaReader.h"

#include "platform/BinaryFile.h"
#include "platform/ByteReader.h"

#include <cstdint>
#include <limits>

namespace {


constexpr std::uint8_t RunPacketBit = 0x80;
constexpr int MaxPacketPixels = 128;

bool isTrueColourDepth(std::uint8_t bits)
{
    return bits == 24 || bits == 32;
}

// Decides by image type and depth whether the decoder can take the file at all.
TgaError checkType(const TgaHeader& header)
{
    switch (header.imageType) {
    case TgaHeader::ColourMapped:
    case TgaHeader::RunLengthColourMapped:
        return TgaError::ColourMapped;
    case TgaHeader::Greyscale:
        return TgaError::Greyscale;
    case TgaHeader::TrueColour:
        return isTrueColourDepth(header.bitsPerPixel) ? TgaError::None : TgaError::UnsupportedRgb;
    case TgaHeader::RunLengthTrueColour:
        return isTrueColourDepth(header.bitsPerPixel) ? TgaError::None : TgaError::UnsupportedCompressedRgb;
    default:
        return TgaError::UnsupportedType;
    }
}

// The file stores B, G, R[, A]; the image keeps R, G, B[, A].
void storePixel(const std::uint8_t* filePixel, std::uint8_t* out, int bytesPerPixel)
{
    out[0] = filePixel[2];
    out[1] = filePixel[1];
    out[2] = filePixel[0];
    if (bytesPerPixel == 4)
        out[3] = filePixel[3];
}

TgaError decodeUncompressed(ByteReader& in, TgaImage& image)
{
    const std::size_t size = static_cast<std::size_t>(image.imageSize);
    // Checked once for the whole image, so the reads in the loop need no check of their own.
    if (in.remaining() < size)
        return TgaError::Truncated;
    const std::size_t step = static_cast<std::size_t>(image.bytesPerPixel);
    std::uint8_t filePixel[4];
    for (std::size_t at = 0; at < size; at += step) {
        in.bytes(filePixel, step);
        storePixel(filePixel, &image.pixels[at], image.bytesPerPixel);
    }
    return TgaError::None;
}

// A packet starts with one byte: the top bit marks a run, the low seven bits hold the pixel count
// less one. 0x82 repeats the next pixel three times; 0x02 is followed by three separate pixels.
TgaError decodeRunLength(ByteReader& in, TgaImage& image)
{
    const std::size_t size = static_cast<std::size_t>(image.imageSize);
    const std::size_t step = static_cast<std::size_t>(image.bytesPerPixel);
    std::size_t at = 0;
    std::uint8_t filePixel[4];
    while (at < size) {
        std::uint8_t packet;
        if (!in.u8(packet))
            return TgaError::Truncated;
        const std::size_t count = static_cast<std::size_t>(packet & 0x7F) + 1;
        // at never exceeds size, so the subtraction cannot wrap. A packet reaching past the last
        // pixel is refused before any of it is stored.
        if (count * step > size - at)
            return TgaError::RunOverflow;
        const bool run = (packet & RunPacketBit) != 0;
        for (std::size_t i = 0; i < count; ++i) {
            // A run reads its pixel once, at i == 0, and filePixel keeps it for the repeats.
            if ((i == 0 || !run) && !in.bytes(filePixel, step))
                return TgaError::Truncated;
            storePixel(filePixel, &image.pixels[at], image.bytesPerPixel);
            at += step;
        }
    }
    return TgaError::None;
}

// Sizes the image from its header. A run-length stream cannot describe more pixels than 128 per packet,
// so an image larger than the remaining bytes could ever fill is refused before anything is allocated.
TgaError sizeImage(const ByteReader& in, TgaImage& image)
{
    const TgaHeader& header = image.header;
    if (header.width < 0 || header.height < 0)
        return TgaError::BadSize;
    image.bytesPerPixel = header.bitsPerPixel / 8;
    // 64 bits are needed: 32767 x 32767 pixels of 4 bytes come to 4294705156, more than imageSize
    // can hold.
    const std::int64_t pixelCount = static_cast<std::int64_t>(header.width) * header.height;
    const std::int64_t size = pixelCount * image.bytesPerPixel;
    if (size > std::numeric_limits<std::int32_t>::max())
        return TgaError::BadSize;
    image.imageSize = static_cast<std::int32_t>(size);
    image.pixelFormat = header.bitsPerPixel == 32 ? TgaImage::Rgba : TgaImage::Rgb;
    if (header.imageType == TgaHeader::TrueColour && in.remaining() < static_cast<std::size_t>(size))
        return TgaError::Truncated;
    // The smallest packet is its count byte and one pixel. With 40 bytes left at 24 bits that
    // makes 40 / 4 = 10 packets, so at most 1280 pixels.
    const std::int64_t packets = static_cast<std::int64_t>(in.remaining() / (1 + image.bytesPerPixel));
    if (header.imageType == TgaHeader::RunLengthTrueColour && pixelCount > packets * MaxPacketPixels)
        return TgaError::Truncated;
    return TgaError::None;
}

TgaError decodeInto(const std::vector<std::uint8_t>& bytes, TgaImage& image)
{
    ByteReader in(bytes);
    if (!image.header.read(in))
        return TgaError::Truncated;
    const TgaError typeError = checkType(image.header);
    if (typeError != TgaError::None)
        return typeError;
    // Must come before sizeImage, which takes all remaining bytes for pixel data.
    if (!in.skip(image.header.idLength))
        return TgaError::Truncated;
    const TgaError sizeError = sizeImage(in, image);
    if (sizeError != TgaError::None)
        return sizeError;
    // A width or height of zero gets here too and leaves an empty buffer; both decoders then
    // return None without reading.
    image.pixels.assign(static_cast<std::size_t>(image.imageSize), 0);
    return image.header.imageType == TgaHeader::TrueColour ? decodeUncompressed(in, image) : decodeRunLength(in, image);
}

} // namespace

const char* tgaErrorMessage(TgaError error)
{
    switch (error) {
    case TgaError::None:
        return "";
    case TgaError::FileNotFound:
        return "File not found";
    case TgaError::ColourMapped:
        return "8-bit colour no longer supported";
    case TgaError::UnsupportedRgb:
        return "Unsupported RGB format";
    case TgaError::Greyscale:
        return "Must be LUMINANCE or ALPHA greyscale";
    case TgaError::UnsupportedCompressedRgb:
        return "Unsupported compressed RGB format";
    case TgaError::UnsupportedType:
        return "Unsupported image type";
    case TgaError::BadSize:
        return "Invalid image size";
    case TgaError::Truncated:
        return "File truncated";
    case TgaError::RunOverflow:
        return "Run-length data overruns the image";
    }
    return "Unknown error";
}

TgaError decodeTga(const std::vector<std::uint8_t>& bytes, TgaImage& image)
{
    // A reused image must not keep fields from an earlier file. After a failure the header and
    // sizes read so far stay; only the pixels are released.
    image = TgaImage{};
    const TgaError error = decodeInto(bytes, image);
    if (error != TgaError::None)
        image.pixels = std::vector<std::uint8_t>();
    return error;
}

TgaError readTgaFile(const std::string& path, TgaImage& image)
{
    image = TgaImage{};
    std::vector<std::uint8_t> bytes;
    return BinaryFile::read(path, bytes) ? decodeTga(bytes, image) : TgaError::FileNotFound;
}
