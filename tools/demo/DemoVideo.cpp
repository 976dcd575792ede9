#include "DemoVideo.h"

#include "FrameTap.h"
#include "VideoEncoder.h"

#include <utility>

DemoVideo::DemoVideo(FrameTap& tap, VideoPace videoPace, VideoEncoder& videoEncoder)
    : pace(std::move(videoPace)), encoder(videoEncoder)
{
    tap.add([this](std::size_t pass) { return wants(pass); },
            [this](std::size_t pass, double, const Screenshot& frame) { take(pass, frame); });
}

bool DemoVideo::wants(std::size_t pass) const
{
    return pace.framesOf(pass) > 0;
}

// The frames before this pass's first belong to the passes before it: they show the frame held until now
// (this one, when none was drawn before it).
void DemoVideo::take(std::size_t pass, const Screenshot& frame)
{
    std::vector<std::uint8_t> raw = VideoEncoder::rawFrame(frame);
    if (held.empty())
        held = raw;
    writeHeldUntil(pace.firstFrame(pass));
    held = std::move(raw);
}

void DemoVideo::finish()
{
    writeHeldUntil(pace.frames());
}

void DemoVideo::writeHeldUntil(std::size_t frames)
{
    while (written < frames && !held.empty() && encoder.write(held))
        written += 1;
}
