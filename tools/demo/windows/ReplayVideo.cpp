#include "ReplayVideo.h"

// Videos go through ffmpeg, which the Windows build does not run: every name is taken, and unavailable()
// then refuses before anything is replayed, so that nothing below is ever reached with a video asked for.

struct ReplayVideo::Parts {};

bool ReplayVideo::acceptsName(const std::string&)
{
    return true;
}

std::string ReplayVideo::unavailable()
{
    return "the Windows build makes no videos; replay the demo with the Linux build's dunmor-demo for one";
}

ReplayVideo::ReplayVideo() : parts(std::make_unique<Parts>()) {}

ReplayVideo::~ReplayVideo() = default;

std::string ReplayVideo::provideDisplay(int, int)
{
    return "";
}

void ReplayVideo::start(FrameTap&, const std::vector<double>&, const std::string&, int, int) {}

bool ReplayVideo::save()
{
    return false;
}
