/*
 * Walks two pictures of the same size in step and, for each pixel, updates the counts, the changed
 * rectangle and one pixel of the map from a single number, the largest channel distance. When the
 * sizes differ or either buffer does not fit its size, it takes a short way out with totals and no
 * map. The summary is then built from the stored numbers alone, so it needs neither picture.
 */
#include "pictures/PictureDifference.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr std::uint8_t Differing[3] = {255, 0, 0};
constexpr std::uint8_t Changed[3] = {255, 220, 0};

// The bytes widen to int before the subtraction, so 10 - 250 gives -240 and a distance of 240
// instead of wrapping.
int channelDifference(const std::uint8_t* a, const std::uint8_t* b)
{
    return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

// A quarter of the pixel's brightness, so that the marks stand out and the scene still shows where they are.
void paintDimmed(std::uint8_t* out, const std::uint8_t* expected)
{
    // Dividing the sum by 12 is the average over 3 and then a quarter of it: white gives 765 / 12
    // = 63.
    const auto grey = static_cast<std::uint8_t>((expected[0] + expected[1] + expected[2]) / 12);
    std::fill(out, out + 3, grey);
    out[3] = 255;
}

void include(PictureDifference::Box& box, int column, int row)
{
    // The first pixel must replace the empty box, because its left and top of 0 would otherwise
    // win each min and pin the box to the corner.
    if (box.empty()) {
        box = PictureDifference::Box{column, row, column, row};
        return;
    }
    box.left = std::min(box.left, column);
    box.right = std::max(box.right, column);
    box.top = std::min(box.top, row);
    box.bottom = std::max(box.bottom, row);
}

void paint(std::uint8_t* out, const std::uint8_t* colour)
{
    std::copy(colour, colour + 3, out);
    out[3] = 255;
}

} // namespace

PictureDifference PictureDifference::between(const Screenshot& expected, const Screenshot& actual,
                                             int channelThreshold)
{
    PictureDifference difference;
    difference.channelThreshold = channelThreshold;
    difference.expectedWidth = expected.width;
    difference.expectedHeight = expected.height;
    difference.actualWidth = actual.width;
    difference.actualHeight = actual.height;
    difference.sameSize = expected.consistent() && actual.consistent() && expected.width == actual.width &&
                          expected.height == actual.height;
    if (!difference.sameSize) {
        // Counted from the bytes rather than width x height, as an inconsistent picture lands here
        // too.
        const std::size_t larger = std::max(expected.rgba.size(), actual.rgba.size()) / 4;
        difference.comparedPixels = static_cast<int>(larger);
        difference.differingPixels = static_cast<int>(larger);
        difference.changedPixels = static_cast<int>(larger);
        difference.largestDifference = 255;
        return difference;
    }
    difference.map.width = expected.width;
    difference.map.height = expected.height;
    difference.map.rgba.resize(expected.rgba.size());
    difference.comparedPixels = expected.width * expected.height;
    // Both buffers are known to be equally long and the width above zero, so one index serves both
    // and the division by width below holds.
    for (std::size_t i = 0; i < expected.rgba.size(); i += 4) {
        const int d = channelDifference(&expected.rgba[i], &actual.rgba[i]);
        difference.largestDifference = std::max(difference.largestDifference, d);
        difference.changedPixels += d > 0 ? 1 : 0;
        if (d > 0) {
            const int pixel = static_cast<int>(i / 4);
            // Pixels run from the bottom row up but the box counts rows from the top: in a 4 x 3
            // picture, pixel 9 is column 1 of the third row from the bottom, so row 3 - 1 - 2 = 0.
            include(difference.changedBox, pixel % expected.width, expected.height - 1 - pixel / expected.width);
        }
        difference.differingPixels += d > channelThreshold ? 1 : 0;
        std::uint8_t* out = &difference.map.rgba[i];
        // With a threshold of 8, a distance of 9 is red and adds to both counts, while 8 is yellow
        // and adds to the changed pixels alone.
        if (d > channelThreshold)
            paint(out, Differing);
        else if (d > 0)
            paint(out, Changed);
        else
            paintDimmed(out, &expected.rgba[i]);
    }
    return difference;
}

std::string PictureDifference::summary() const
{
    std::string text = std::to_string(differingPixels) + " of " + std::to_string(comparedPixels) +
                       " pixels differ by more than " + std::to_string(channelThreshold) +
                       " (largest channel difference " + std::to_string(largestDifference) + ", " +
                       std::to_string(changedPixels) + " pixels changed at all)";
    if (sameSize)
        return text;
    return "the picture is " + std::to_string(actualWidth) + " x " + std::to_string(actualHeight) +
           " pixels instead of " + std::to_string(expectedWidth) + " x " + std::to_string(expectedHeight) + ": " + text;
}
