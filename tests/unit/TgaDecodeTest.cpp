/*
 * Checks the TGA decoder against a table of files with known outcomes, then against the project's
 * own writer, and pins the text of the error messages. In the table a case ends either in pixels
 * or in an error, and only the first kind has its size, format and pixels compared.
 */
#include "support/TgaCases.h"
#include "textures/TgaReader.h"
#include "writers/TgaWriter.h"

#include <gtest/gtest.h>

namespace {

class TgaDecode : public testing::TestWithParam<TgaCase> {};

TEST_P(TgaDecode, GivesTheExpectedPixelsOrError)
{
    const TgaCase& c = GetParam();
    TgaImage image;
    image.pixels = {9, 9, 9}; // left over from an earlier use: must not survive
    const TgaError error = decodeTga(c.bytes, image);
    // Fatal on a mismatch, since the case's error decides which of the checks below apply.
    ASSERT_EQ(error, c.error) << tgaErrorMessage(error);
    if (c.error != TgaError::None) {
        EXPECT_TRUE(image.pixels.empty());
        return;
    }
    EXPECT_EQ(image.header.width, c.width);
    EXPECT_EQ(image.header.height, c.height);
    EXPECT_EQ(image.pixelFormat, c.format);
    // Counts bytes, not pixels: the vector holds one element per channel.
    EXPECT_EQ(image.imageSize, static_cast<std::int32_t>(c.pixels.size()));
    EXPECT_EQ(image.pixels, c.pixels);
}

INSTANTIATE_TEST_SUITE_P(Files, TgaDecode, testing::ValuesIn(tgaCases()),
                         [](const testing::TestParamInfo<TgaCase>& info) { return info.param.name; });

// What the project's own writer stores, the reader gives back unchanged, with runs and raw stretches
// crossing row ends.
TEST(TgaDecodeRoundTrip, WriterOutputReadsBackInAllFourKinds)
{
    const int width = 7;
    const int height = 5;
    for (int bits : {24, 32}) {
        for (bool runLength : {false, true}) {
            const int bpp = bits / 8;
            std::vector<std::uint8_t> pixels;
            for (int i = 0; i < width * height; ++i) {
                // With i from 0 to 3 this gives 200, from 4 to 11 the values 28 to 77, and from 12
                // to 15 again 200; that second run crosses the row end between 13 and 14. The last
                // fourth channel, 238 + 33 = 271, wraps to 15 in the cast.
                const int v = (i / 4) % 3 == 0 ? 200 : i * 7; // runs of four among changing pixels
                for (int ch = 0; ch < bpp; ++ch)
                    pixels.push_back(static_cast<std::uint8_t>(v + ch * 11));
            }
            TgaImage image;
            ASSERT_EQ(decodeTga(TgaWriter::write(width, height, bits, runLength, pixels), image), TgaError::None);
            EXPECT_EQ(image.pixels, pixels) << bits << " bits, run length " << runLength;
        }
    }
}

TEST(TgaErrorMessages, AreTheConsoleTexts)
{
    EXPECT_STREQ(tgaErrorMessage(TgaError::FileNotFound), "File not found");
    EXPECT_STREQ(tgaErrorMessage(TgaError::ColourMapped), "8-bit colour no longer supported");
    EXPECT_STREQ(tgaErrorMessage(TgaError::UnsupportedRgb), "Unsupported RGB format");
    EXPECT_STREQ(tgaErrorMessage(TgaError::Greyscale), "Must be LUMINANCE or ALPHA greyscale");
    EXPECT_STREQ(tgaErrorMessage(TgaError::UnsupportedCompressedRgb), "Unsupported compressed RGB format");
    EXPECT_STREQ(tgaErrorMessage(TgaError::UnsupportedType), "Unsupported image type");
    EXPECT_STREQ(tgaErrorMessage(TgaError::Truncated), "File truncated");
}

} // namespace
