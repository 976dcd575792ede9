#pragma once

#include <memory>
#include <string>
#include <vector>

class FrameTap;

// The video of a replay, as the system can make it: the Linux build writes it through ffmpeg, on the
// window's display or, without a usable one, on a virtual display of its own; the Windows build makes none
// and says so before anything is replayed.
class ReplayVideo {
public:
    // Whether the tool takes the name for a video (on Linux: .webm or .mp4, any case).
    static bool acceptsName(const std::string& path);
    // Empty when this build can make videos on this machine, else one line for a person saying why not.
    static std::string unavailable();

    ReplayVideo();
    ~ReplayVideo();
    ReplayVideo(const ReplayVideo&) = delete;
    ReplayVideo& operator=(const ReplayVideo&) = delete;

    // Before the game starts: a display to draw the frames on. Empty when there is one, else one line.
    std::string provideDisplay(int width, int height);
    // Starts writing `path` (absolute) with frames taken through the tap, at the pace of the passes'
    // recorded clocks.
    void start(FrameTap& tap, const std::vector<double>& clocks, const std::string& path, int width, int height);
    // After the replay: finishes the file and says where it is; false (after one line saying why) when it
    // could not be written.
    bool save();

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};
