#include "pictures/PictureDifference.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A width x 1 picture of one grey level with opaque alpha.
Screenshot greyRow(int width, std::uint8_t level)
{
    Screenshot picture;
    picture.width = width;
    picture.height = 1;
    for (int i = 0; i < width; ++i)
        picture.rgba.insert(picture.rgba.end(), {level, level, level, 255});
    return picture;
}

TEST(PictureDifference, CountsPixelsByTheirLargestChannelChangeAgainstTheThreshold)
{
    const Screenshot expected = greyRow(5, 100);
    Screenshot actual = expected;
    actual.rgba[0 * 4 + 2] = 100 + 10;  // at the threshold: changed, not differing
    actual.rgba[1 * 4 + 1] = 100 - 11;  // one past it, downwards
    actual.rgba[2 * 4 + 0] = 255;       // far off in red alone
    actual.rgba[3 * 4 + 3] = 0;         // alpha is not compared
    const PictureDifference difference = PictureDifference::between(expected, actual, 10);
    EXPECT_TRUE(difference.sameSize);
    EXPECT_EQ(difference.comparedPixels, 5);
    // Pixels 0, 1 and 2 changed by 10, 11 and 155, and the last two of these exceed the threshold.
    // Pixel 3, with its new alpha, and the untouched pixel 4 add to neither count.
    EXPECT_EQ(difference.changedPixels, 3);
    EXPECT_EQ(difference.differingPixels, 2);
    EXPECT_EQ(difference.largestDifference, 155);
    EXPECT_EQ(difference.summary(),
              "2 of 5 pixels differ by more than 10 (largest channel difference 155, 3 pixels changed at all)");
}

TEST(PictureDifference, TheMapMarksDifferingPixelsRedSmallChangesYellowAndDimsTheRest)
{
    const Screenshot expected = greyRow(3, 120);
    Screenshot actual = expected;
    // Pixel 0 rises by 1, within the threshold of 4; pixel 1 rises by 80 in red and is past it.
    actual.rgba[0] = 121;
    actual.rgba[4] = 200;
    const PictureDifference difference = PictureDifference::between(expected, actual, 4);
    ASSERT_EQ(difference.map.width, 3);
    ASSERT_EQ(difference.map.height, 1);
    // The unchanged pixel of grey 120 shows as 30, a quarter of its level. The map is opaque
    // throughout.
    EXPECT_EQ(difference.map.rgba,
              (std::vector<std::uint8_t>{255, 220, 0, 255, /**/ 255, 0, 0, 255, /**/ 30, 30, 30, 255}));
}

// Rows of a capture run bottom to top; the box counts rows from the top, as a person reads the picture.
TEST(PictureDifference, TheChangedBoxHoldsEveryChangedPixelCountedFromTheTopLeft)
{
    Screenshot expected;
    expected.width = 4;
    expected.height = 3;
    expected.rgba.assign(4 * 3 * 4, 50);
    EXPECT_TRUE(PictureDifference::between(expected, expected, 0).changedBox.empty());

    Screenshot actual = expected;
    actual.rgba[(0 * 4 + 1) * 4] = 51; // bottom row, column 1
    actual.rgba[(1 * 4 + 2) * 4] = 52; // middle row, column 2
    const PictureDifference::Box box = PictureDifference::between(expected, actual, 0).changedBox;
    EXPECT_FALSE(box.empty());
    // Of three rows, stored row 0 is row 2 from the top and stored row 1 stays row 1. Right and
    // bottom name the last changed column and row themselves, not the ones after them.
    EXPECT_EQ(box.left, 1);
    EXPECT_EQ(box.right, 2);
    EXPECT_EQ(box.top, 1);
    EXPECT_EQ(box.bottom, 2);
}

TEST(Screenshot, TheRgbHashFollowsTheColoursAndIgnoresAlpha)
{
    const Screenshot picture = greyRow(3, 7);
    Screenshot otherAlpha = picture;
    otherAlpha.rgba[3] = 0;
    Screenshot otherColour = picture;
    otherColour.rgba[6] = 8;
    // The same value 9 goes into the red of pixel 0 here and of pixel 1 below, so a plain sum of
    // the bytes could not tell the two apart.
    Screenshot swapped = greyRow(3, 7);
    swapped.rgba[0] = 9;
    Screenshot swappedBack = greyRow(3, 7);
    swappedBack.rgba[4] = 9;
    EXPECT_EQ(picture.rgbHash(), otherAlpha.rgbHash());
    EXPECT_NE(picture.rgbHash(), otherColour.rgbHash());
    EXPECT_NE(swapped.rgbHash(), swappedBack.rgbHash()) << "the place of a colour counts, not only its value";
}

TEST(PictureDifference, PicturesOfDifferentSizesDifferEverywhere)
{
    for (const auto& [expected, actual] : {std::pair{greyRow(4, 9), greyRow(3, 9)}, std::pair{greyRow(2, 9), Screenshot{}}}) {
        const PictureDifference difference = PictureDifference::between(expected, actual, 10);
        EXPECT_FALSE(difference.sameSize);
        // The expected pictures are one row high, so the width is their whole pixel count.
        EXPECT_EQ(difference.differingPixels, expected.width);
        EXPECT_TRUE(difference.map.rgba.empty());
        EXPECT_EQ(difference.summary().rfind("the picture is " + std::to_string(actual.width) + " x ", 0), 0u)
            << difference.summary();
    }
}

} // namespace

namespace {

// A 5 x 3 black picture with one white pixel.
Screenshot onePixelLit(int x, int y)
{
    Screenshot picture;
    picture.width = 5;
    picture.height = 3;
    picture.rgba.assign(5 * 3 * 4, 0);
    const std::size_t at = (static_cast<std::size_t>(y) * 5 + static_cast<std::size_t>(x)) * 4;
    for (std::size_t c = 0; c < 4; ++c)
        picture.rgba[at + c] = 252;
    return picture;
}

std::uint8_t red(const Screenshot& picture, int x, int y)
{
    return picture.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(x)) * 4];
}

} // namespace

// A box blur of radius 1 keeps the pixels whose 3 x 3 box lies inside the picture: of 5 x 3, a row of 3, each
// the mean of its box. A lit pixel counts in every box that holds it, and a corner in only one.
TEST(Screenshot, BlurringKeepsTheMeansOfTheBoxesInsideThePicture)
{
    const struct {
        int x, y;
        std::vector<int> row;
    } cases[] = {{2, 1, {28, 28, 28}}, {0, 0, {28, 0, 0}}, {4, 2, {0, 0, 28}}, {1, 0, {28, 28, 0}}};
    for (const auto& c : cases) {
        const Screenshot blurred = onePixelLit(c.x, c.y).blurred(1);
        ASSERT_EQ(blurred.width, 3);
        ASSERT_EQ(blurred.height, 1);
        ASSERT_TRUE(blurred.consistent());
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(red(blurred, x, 0), c.row[static_cast<std::size_t>(x)]) << "lit " << c.x << ", " << c.y << "; at " << x;
    }
    EXPECT_EQ(onePixelLit(2, 1).blurred(2).rgba.size(), 0u) << "no 5 x 5 box fits in 5 x 3";
    EXPECT_EQ(onePixelLit(2, 1).blurred(0).rgba, onePixelLit(2, 1).rgba);
}
