#pragma once

#include "pictures/Screenshot.h"

#include <string>

// How a picture differs from the one it should equal, pixel by pixel over the red, green and blue
// channels (alpha is not compared: PNG files keep no alpha of a frame).
struct PictureDifference {
    // A pixel differs when one of its channels is more than `channelThreshold` (0 to 255) away from the
    // expected one. Pictures of different sizes are not compared pixel by pixel: sameSize is false and
    // every pixel of the larger one counts as differing.
    static PictureDifference between(const Screenshot& expected, const Screenshot& actual, int channelThreshold);

    // "N of M pixels differ by more than T (largest channel difference D, K pixels changed at all)".
    std::string summary() const;

    bool sameSize = false;
    int expectedWidth = 0;
    int expectedHeight = 0;
    int actualWidth = 0;
    int actualHeight = 0;
    int channelThreshold = 0;
    int comparedPixels = 0;
    int differingPixels = 0;   // a channel further away than the threshold
    int changedPixels = 0;     // any channel changed at all
    int largestDifference = 0; // over every pixel and channel, 0 to 255
    // The smallest rectangle holding every changed pixel, in columns from the left and rows from the top
    // (inclusive); right < left when nothing changed.
    struct Box {
        int left = 0;
        int top = 0;
        int right = -1;
        int bottom = -1;
        bool empty() const { return right < left; }
    } changedBox;
    // The expected picture dimmed to grey, with differing pixels in red and smaller changes in yellow;
    // empty when the sizes differ.
    Screenshot map;
};
