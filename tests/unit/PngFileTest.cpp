/*
 * Checks the reading and writing of PNG files, both with files assembled by hand and with files
 * the class wrote itself. pngFile() puts a file together from chunks, so a test can choose header
 * fields and row bytes freely, even ones that contradict each other; the fixture stores the bytes
 * in a temporary folder and returns the path. A read gives an optional picture, and when that is
 * empty, error() holds the reason. Rows run top to bottom in the file but bottom to top in the
 * picture, so expected pixels are listed in the opposite row order.
 */
#include "pictures/PngFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

// PNG stores numbers with the highest byte first: 258 becomes 0, 0, 1, 2. The shift must be
// signed, as the loop ends when it drops below zero.
void putU32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Lays out a chunk as length, type, data and checksum. The length counts the data alone while the
// checksum covers type and data, so the place where the type starts is remembered. The type must
// have at least four characters.
void putChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data)
{
    putU32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The checksum is computed before putU32 appends it, so it does not cover itself, and the
    // pointer is used before the vector can grow and move.
    putU32(out, static_cast<std::uint32_t>(crc32(0, &out[typeAt], static_cast<uInt>(out.size() - typeAt))));
}

// A PNG file built byte by byte: the header fields as given and `rows` (each with its filter byte, top
// row first) deflated into one IDAT chunk.
std::vector<std::uint8_t> pngFile(std::uint32_t width, std::uint32_t height, std::uint8_t bitDepth,
                                  std::uint8_t colourType, const std::vector<std::uint8_t>& rows)
{
    std::vector<std::uint8_t> header;
    putU32(header, width);
    putU32(header, height);
    // The three zeros stand for the compression method, the filter method and no interlacing.
    header.insert(header.end(), {bitDepth, colourType, 0, 0, 0});
    // compress() takes the room available in packedSize and replaces it with the length it used,
    // so the buffer starts at the worst case and is cut down afterwards.
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::vector<std::uint8_t> packed(packedSize);
    compress(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()));
    packed.resize(packedSize);

    std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    putChunk(file, "IHDR", header);
    putChunk(file, "IDAT", packed);
    putChunk(file, "IEND", {});
    return file;
}

// Colour types as a PNG header stores them. Grey serves only as a kind that must be refused.
constexpr std::uint8_t Rgb = 2;
constexpr std::uint8_t Rgba = 6;
constexpr std::uint8_t Grey = 0;

// 2 x 2 RGB: top row red, green; bottom row blue, white.
const std::vector<std::uint8_t> TwoByTwoRows = {0, 255, 0, 0, 0, 255, 0, /**/ 0, 0, 0, 255, 255, 255, 255};

class PngFileTest : public testing::Test {
protected:
    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        dir.write(name, bytes);
        return dir.file(name);
    }
    TempDir dir;
};

TEST_F(PngFileTest, ReadsRowsBottomToTopLikeACaptureWithOpaqueAlphaForRgb)
{
    const std::optional<Screenshot> picture = PngFile(write("rgb.png", pngFile(2, 2, 8, Rgb, TwoByTwoRows))).read();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 2);
    EXPECT_EQ(picture->height, 2);
    const std::vector<std::uint8_t> expected = {0, 0, 255, 255, 255, 255, 255, 255, // bottom: blue, white
                                                255, 0, 0, 255, 0, 255, 0, 255};    // top: red, green
    EXPECT_EQ(picture->rgba, expected);
}

TEST_F(PngFileTest, KeepsTheAlphaOfAnRgbaFile)
{
    // The leading 0 is the row's filter byte, not a pixel. The first pixel is fully transparent,
    // and its colour must still come through unchanged.
    const std::vector<std::uint8_t> rows = {0, 10, 20, 30, 0, 40, 50, 60, 128};
    const std::optional<Screenshot> picture = PngFile(write("rgba.png", pngFile(2, 1, 8, Rgba, rows))).read();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->rgba, (std::vector<std::uint8_t>{10, 20, 30, 0, 40, 50, 60, 128}));
}

// An odd width makes rows that no alignment rounds; alpha is not written, so it reads back as 255.
TEST_F(PngFileTest, WhatItWritesReadsBackWithTheSamePixels)
{
    Screenshot picture;
    picture.width = 5;
    picture.height = 3;
    // The channels vary with i in different ways, so swapped channels or rows would show. The
    // largest i is 14, which keeps i * 17 at 238 and i * i at 196, within a byte.
    for (int i = 0; i < picture.width * picture.height; ++i)
        picture.rgba.insert(picture.rgba.end(), {static_cast<std::uint8_t>(i * 17), static_cast<std::uint8_t>(255 - i),
                                                 static_cast<std::uint8_t>(i * i), static_cast<std::uint8_t>(i)});
    PngFile file(dir.file("round.png"));
    ASSERT_TRUE(file.write(picture)) << file.error();
    const std::optional<Screenshot> back = file.read();
    ASSERT_TRUE(back) << file.error();
    EXPECT_EQ(back->width, picture.width);
    EXPECT_EQ(back->height, picture.height);
    for (std::size_t i = 3; i < picture.rgba.size(); i += 4)
        picture.rgba[i] = 255;
    EXPECT_EQ(back->rgba, picture.rgba);
}

TEST_F(PngFileTest, RefusesToWriteAPictureWhosePixelsDoNotFillItOrWhereNoFolderIs)
{
    Screenshot shortOfPixels;
    shortOfPixels.width = 4;
    shortOfPixels.height = 4;
    // One byte short of the 64 that 4 x 4 pixels need.
    shortOfPixels.rgba.resize(4 * 4 * 4 - 1);
    PngFile file(dir.file("short.png"));
    EXPECT_FALSE(file.write(shortOfPixels));
    EXPECT_NE(file.error().find(dir.file("short.png")), std::string::npos) << file.error();

    Screenshot fine;
    fine.width = 1;
    fine.height = 1;
    fine.rgba = {1, 2, 3, 4};
    // The picture itself is valid here, so only the path can make the write fail.
    PngFile nowhere(dir.file("no/such/folder/x.png"));
    EXPECT_FALSE(nowhere.write(fine));
    EXPECT_FALSE(nowhere.error().empty());
}

struct BadFile {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* reason; // part of the error line; empty: whatever libpng says
};

// Works on its own copy, so the good file stays whole for the next case. A keep beyond the size
// would pad with zeros instead of cutting.
std::vector<std::uint8_t> cut(std::vector<std::uint8_t> bytes, std::size_t keep)
{
    bytes.resize(keep);
    return bytes;
}

// The position is not checked and must lie inside the file.
std::vector<std::uint8_t> withByte(std::vector<std::uint8_t> bytes, std::size_t at, std::uint8_t value)
{
    bytes[at] = value;
    return bytes;
}

std::vector<BadFile> badFiles()
{
    // The signature takes 8 bytes; the header data then lies at 16 to 28 and its checksum at 29 to
    // 32. Keeping 20 bytes therefore stops right after the width, and flipping byte 29 spoils the
    // checksum alone. Dropping the last 20 bytes takes away IEND (12), the IDAT checksum (4) and
    // the final 4 bytes of packed data.
    const std::vector<std::uint8_t> good = pngFile(2, 2, 8, Rgb, TwoByTwoRows);
    // Two rows of a filter byte and two 6-byte pixels: the data fits its header, so the depth is
    // the only reason to refuse it.
    const std::vector<std::uint8_t> sixteenBit(2 * (1 + 2 * 6), 0);
    const std::vector<std::uint8_t> grey = {0, 1, 2, 0, 3, 4};
    // A filter byte and one RGB pixel, a full row at width 1 but far less than the larger headers
    // below promise.
    const std::vector<std::uint8_t> oneRow = {0, 1, 2, 3};
    return {
        {"empty", {}, ""},
        {"not a png", std::vector<std::uint8_t>{'h', 'e', 'l', 'l', 'o', '\n', 0, 0, 0, 0}, ""},
        {"signature only", cut(good, 8), ""},
        {"cut in the header", cut(good, 20), ""},
        {"cut in the pixel data", cut(good, good.size() - 20), ""},
        {"header checksum damaged", withByte(good, 29, static_cast<std::uint8_t>(good[29] ^ 0xFF)), ""},
        {"fewer rows than the header says", pngFile(1, 40, 8, Rgb, oneRow), ""},
        {"16 bits a channel", pngFile(2, 2, 16, Rgb, sixteenBit), "not an 8-bit RGB or RGBA picture"},
        {"grey", pngFile(2, 2, 8, Grey, grey), "not an 8-bit RGB or RGBA picture"},
        {"wider than any picture here", pngFile(PngFile::MaxSide + 1, 1, 8, Rgb, oneRow), "more than 16384"},
        {"a million pixels square", pngFile(1000000, 1000000, 8, Rgb, oneRow), ""},
    };
}

// Every bad file gives nothing and one line naming the file; none makes the reader read or allocate
// beyond what the file holds (the sanitized build checks that).
TEST_F(PngFileTest, BadFilesGiveNothingAndALineNamingTheFile)
{
    for (const BadFile& bad : badFiles()) {
        SCOPED_TRACE(bad.name);
        const std::string path = write("bad.png", bad.bytes);
        PngFile file(path);
        EXPECT_FALSE(file.read());
        // Searching backwards from position 0 can match only at the very start, so the path has to
        // open the line.
        EXPECT_EQ(file.error().rfind(path + ": ", 0), 0u) << file.error();
        EXPECT_GT(file.error().size(), path.size() + 2) << "no reason given";
        EXPECT_EQ(file.error().find('\n'), std::string::npos) << file.error();
        EXPECT_NE(file.error().find(bad.reason), std::string::npos) << file.error();
    }
    PngFile missing(dir.file("missing.png"));
    EXPECT_FALSE(missing.read());
    EXPECT_EQ(missing.error().rfind(dir.file("missing.png") + ": ", 0), 0u) << missing.error();
}

} // namespace
