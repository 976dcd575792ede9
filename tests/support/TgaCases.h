/*
 * Pairs hand-written TGA bytes with the image or the error that reading them must give. tgaFile()
 * puts a header in front of the supplied data, failingTga() wraps input that must be refused, and
 * tgaCases() gathers both kinds into one list. Expected pixels have red first, while the file
 * bytes have blue first. checkerboardAt() stands apart and computes single bytes of the fallback
 * picture.
 */
#pragma once

#include "textures/TgaReader.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// Small TGA files built byte by byte, with what reading each must give. Shared by the decoder's unit
// test and the GL test of the file reader with its console lines and checkerboard.
struct TgaCase {
    // The successful rows in tgaCases() fill these members by position, so their order must not
    // change without changing the rows.
    std::string name;
    std::vector<std::uint8_t> bytes;
    // With any other value the members below keep their zero or empty defaults.
    TgaError error = TgaError::None;
    // Expected on success:
    int width = 0;
    int height = 0;
    std::uint32_t format = 0;
    std::vector<std::uint8_t> pixels;
};

// Test names show the case's name, not its bytes.
inline void PrintTo(const TgaCase& c, std::ostream* out)
{
    *out << c.name;
}

// The 18-byte header; `extra` (the ID field and pixel data) follows it.
inline std::vector<std::uint8_t> tgaFile(std::uint8_t type, int width, int height, std::uint8_t bits,
                                         std::vector<std::uint8_t> extra, std::uint8_t idLength = 0,
                                         std::uint8_t descriptor = 0)
{
    // Going through 16 bits lets negative sizes be written: -2 becomes 0xFFFE and is stored low
    // byte first as FE FF. 16000 is 0x3E80 and becomes 80 3E.
    const auto w = static_cast<std::uint16_t>(static_cast<std::int16_t>(width));
    const auto h = static_cast<std::uint16_t>(static_cast<std::int16_t>(height));
    std::vector<std::uint8_t> bytes = {idLength, 0, type, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                       static_cast<std::uint8_t>(w & 0xFF), static_cast<std::uint8_t>(w >> 8),
                                       static_cast<std::uint8_t>(h & 0xFF), static_cast<std::uint8_t>(h >> 8),
                                       bits, descriptor};
    // Nothing checks `extra` against the header's size or ID length, which is what lets the cases
    // build files that are cut short.
    for (std::uint8_t b : extra)
        bytes.push_back(b);
    return bytes;
}

inline TgaCase failingTga(std::string name, std::vector<std::uint8_t> bytes, TgaError error)
{
    TgaCase c;
    c.name = std::move(name);
    c.bytes = std::move(bytes);
    c.error = error;
    return c;
}

inline std::vector<TgaCase> tgaCases()
{
    // 0x85 has the top bit set, so it is a run of 5 + 1 = 6 copies of the next pixel. 0x02
    // announces 2 + 1 = 3 raw pixels, nine bytes. Together they fill the 3 by 3 image.
    std::vector<std::uint8_t> sixRunThreeRaw = {0x85, 0x01, 0x02, 0x03, 0x02, 0x04, 0x05, 0x06,
                                                0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C};
    std::vector<std::uint8_t> sixRunThreeRawPixels;
    for (int i = 0; i < 6; ++i)
        sixRunThreeRawPixels.insert(sixRunThreeRawPixels.end(), {0x03, 0x02, 0x01});
    sixRunThreeRawPixels.insert(sixRunThreeRawPixels.end(), {0x06, 0x05, 0x04, 0x09, 0x08, 0x07, 0x0C, 0x0B, 0x0A});

    // The packet 0x83 repeats 11 22 33 44 four times, covering both rows of a 2 by 2 image. Blue
    // and red swap places and alpha stays last.
    std::vector<std::uint8_t> fourAlphaPixels;
    for (int i = 0; i < 4; ++i)
        fourAlphaPixels.insert(fourAlphaPixels.end(), {0x33, 0x22, 0x11, 0x44});

    // The failing rows separate missing data from excess data. 0x81 gives two pixels of a
    // four-pixel image and then the file ends: Truncated. 0x85 gives six pixels to a two-pixel
    // image: RunOverflow. In the raw overflow case one pixel is followed by a complete packet of
    // two, so the bytes suffice but the image has no room for the third pixel.
    return {
        {"Uncompressed24SwapsBlueAndRed", tgaFile(2, 2, 1, 24, {0x10, 0x20, 0x30, 0x01, 0x02, 0x03}),
         TgaError::None, 2, 1, TgaImage::Rgb, {0x30, 0x20, 0x10, 0x03, 0x02, 0x01}},
        {"Uncompressed32KeepsAlphaFourth", tgaFile(2, 1, 1, 32, {0x10, 0x20, 0x30, 0x40}), TgaError::None, 1, 1,
         TgaImage::Rgba, {0x30, 0x20, 0x10, 0x40}},
        {"RunPacketThenRawPacket", tgaFile(10, 3, 3, 24, sixRunThreeRaw), TgaError::None, 3, 3, TgaImage::Rgb,
         sixRunThreeRawPixels},
        {"RunPacketCrossesRows32", tgaFile(10, 2, 2, 32, {0x83, 0x11, 0x22, 0x33, 0x44}), TgaError::None, 2, 2,
         TgaImage::Rgba, fourAlphaPixels},
        {"IdFieldIsSkipped", tgaFile(2, 1, 1, 24, {0xAA, 0xBB, 0xCC, 0x10, 0x20, 0x30}, 3), TgaError::None, 1, 1,
         TgaImage::Rgb, {0x30, 0x20, 0x10}},
        {"OriginBitIgnoredRowsStayInFileOrder", tgaFile(2, 1, 2, 24, {1, 2, 3, 4, 5, 6}, 0, 0x20), TgaError::None,
         1, 2, TgaImage::Rgb, {3, 2, 1, 6, 5, 4}},
        {"WidthZeroIsEmpty", tgaFile(2, 0, 4, 24, {}), TgaError::None, 0, 4, TgaImage::Rgb, {}},
        failingTga("ColourMappedType1", tgaFile(1, 1, 1, 8, {0}), TgaError::ColourMapped),
        failingTga("ColourMappedType9", tgaFile(9, 1, 1, 8, {0x80, 0}), TgaError::ColourMapped),
        failingTga("Rgb16Bit", tgaFile(2, 1, 1, 16, {0, 0}), TgaError::UnsupportedRgb),
        failingTga("CompressedRgb16Bit", tgaFile(10, 1, 1, 16, {0x80, 0, 0}), TgaError::UnsupportedCompressedRgb),
        failingTga("Greyscale8Bit", tgaFile(3, 1, 1, 8, {0}), TgaError::Greyscale),
        failingTga("Greyscale24Bit", tgaFile(3, 1, 1, 24, {0, 0, 0}), TgaError::Greyscale),
        failingTga("UnknownType", tgaFile(11, 1, 1, 24, {0, 0, 0}), TgaError::UnsupportedType),
        failingTga("NegativeWidth", tgaFile(2, -2, 1, 24, {0, 0, 0}), TgaError::BadSize),
        failingTga("NegativeHeight", tgaFile(10, 1, -1, 32, {0x80, 0, 0, 0, 0}), TgaError::BadSize),
        failingTga("HeaderCutShort", std::vector<std::uint8_t>{0, 0, 2, 0, 0, 0, 0, 0, 0, 0}, TgaError::Truncated),
        failingTga("PixelsCutShort", tgaFile(2, 2, 2, 24, {1, 2, 3, 4, 5}), TgaError::Truncated),
        failingTga("IdFieldBeyondEnd", tgaFile(2, 1, 1, 24, {1, 2, 3}, 200), TgaError::Truncated),
        failingTga("RunPixelCutShort", tgaFile(10, 2, 1, 24, {0x81, 1, 2}), TgaError::Truncated),
        failingTga("PacketsEndBeforeImage", tgaFile(10, 4, 1, 24, {0x81, 1, 2, 3}), TgaError::Truncated),
        failingTga("HugeRunLengthImageFromFewBytes", tgaFile(10, 16000, 16000, 24, {0xFF, 1, 2, 3}),
                   TgaError::Truncated),
        failingTga("RunPacketPastImageEnd", tgaFile(10, 2, 1, 24, {0x85, 1, 2, 3}), TgaError::RunOverflow),
        failingTga("RawPacketPastImageEnd", tgaFile(10, 2, 1, 24, {0x00, 1, 2, 3, 0x01, 4, 5, 6, 7, 8, 9}),
                   TgaError::RunOverflow),
    };
}

// The fallback's byte at (row, column): white where bit 4 of row XOR column is clear.
inline std::uint8_t checkerboardAt(int row, int column)
{
    // Bit 4 changes every 16 steps, so the squares are 16 by 16: (0, 0) gives 255, (0, 16) gives
    // 0, and (16, 16) gives 255 again because the two bits cancel.
    return ((row ^ column) & 0x10) ? 0 : 255;
}
