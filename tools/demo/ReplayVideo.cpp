/*
 * Sets up and runs the making of a replay's video. provideDisplay makes sure there is an X
 * display, start builds the pace, the encoder and the DemoVideo that feeds it from the tap, and
 * save finishes them and prints the result. start must come before save, which uses the parts it
 * creates.
 */
#include "ReplayVideo.h"

#include "DemoVideo.h"
#include "VideoEncoder.h"
#include "VideoPace.h"

#include "platform/Window.h"
#include "processes/VirtualDisplay.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace {

// A video needs no screen: without a display that opens, the tool draws on one of its own.
bool displayUsable()
{
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0')
        return false;
    // The library is opened only as a trial and closed again straight away.
    const bool usable = Window::initLibrary();
    Window::terminateLibrary();
    return usable;
}

} // namespace

// Members are destroyed in reverse order, so the video goes before the encoder it refers to, and
// the display goes after both.
struct ReplayVideo::Parts {
    std::unique_ptr<VirtualDisplay> display;
    std::unique_ptr<VideoPace> pace;
    std::unique_ptr<VideoEncoder> encoder;
    std::unique_ptr<DemoVideo> video;
    std::string path;
};

bool ReplayVideo::acceptsName(const std::string& path)
{
    return !VideoEncoder::containerOf(path).empty();
}

std::string ReplayVideo::unavailable()
{
    return VideoEncoder::findProgram().empty() ? VideoEncoder::missingProgram() : "";
}

ReplayVideo::ReplayVideo() : parts(std::make_unique<Parts>()) {}

ReplayVideo::~ReplayVideo() = default;

std::string ReplayVideo::provideDisplay(int width, int height)
{
    if (displayUsable())
        return "";
    parts->display = std::make_unique<VirtualDisplay>(width, height);
    if (!parts->display->started())
        return "No X display and no virtual one: " + parts->display->error();
    // Changes the environment of the whole process, so windows opened from now on use the virtual
    // display.
    setenv("DISPLAY", parts->display->display().c_str(), 1);
    return "";
}

void ReplayVideo::start(FrameTap& tap, const std::vector<double>& clocks, const std::string& path, int width,
                        int height)
{
    parts->path = path;
    parts->pace = std::make_unique<VideoPace>(clocks, DemoVideo::Rate);
    parts->encoder = std::make_unique<VideoEncoder>(VideoEncoder::findProgram(), path, width, height, DemoVideo::Rate);
    parts->video = std::make_unique<DemoVideo>(tap, *parts->pace, *parts->encoder);
}

bool ReplayVideo::save()
{
    // The video must finish first, as it still hands the last held frames to the encoder.
    parts->video->finish();
    const std::string failure = parts->encoder->finish();
    if (!failure.empty()) {
        std::cout << failure << std::endl;
        return false;
    }
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", parts->pace->seconds());
    std::cout << parts->encoder->frames() << " video frames (" << seconds << " s at " << DemoVideo::Rate
              << " a second) in " << parts->path << std::endl;
    return true;
}
