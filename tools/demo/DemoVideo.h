#pragma once

#include "VideoPace.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class FrameTap;
class VideoEncoder;
struct Screenshot;

// The video of a replay at its recorded pace: each pass's frame, read through the tap, goes to the encoder
// as many times as the pace shows it. Passes the pace shows in no video frame are not read back. A pass that
// draws nothing (one that changes the level or ends the game) shows the frame before it.
class DemoVideo {
public:
    // Video frames per second: the pace of a game on this machine, and of the scripted player's recordings.
    static constexpr double Rate = 30.0;

    DemoVideo(FrameTap& tap, VideoPace pace, VideoEncoder& encoder);

    // Writes the video frames still due after the replay, the last frame's among them.
    void finish();

private:
    bool wants(std::size_t pass) const;
    void take(std::size_t pass, const Screenshot& frame);
    // Writes the held frame until the video has `frames` frames.
    void writeHeldUntil(std::size_t frames);

    VideoPace pace;
    VideoEncoder& encoder;
    std::vector<std::uint8_t> held; // the last frame taken, as the encoder takes it
    std::size_t written = 0;        // video frames handed to the encoder
};
