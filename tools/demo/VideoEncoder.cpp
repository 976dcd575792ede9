#include "VideoEncoder.h"

#include "pictures/Screenshot.h"
#include "processes/Subprocess.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

// Finishing takes no longer than encoding the frames still queued in the pipe and the encoder.
constexpr std::chrono::minutes FinishTimeout{10};

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Size and speed for game frames of 1024 x 600, whose textured floors and walls are costly to encode: each
// codec at a constant quality (crf) where a 4-second replay takes about 0.6 to 0.8 MB with every figure
// still sharp, at a fast setting, because the encoder runs beside the software renderer on the same cores.
// yuv420p is the pixel format every player decodes.
std::vector<std::string> codecArguments(const std::string& container)
{
    if (container == "webm")
        return {"-c:v", "libvpx-vp9", "-pix_fmt", "yuv420p", "-crf", "40", "-b:v", "0",
                "-deadline", "realtime", "-cpu-used", "8", "-row-mt", "1"};
    return {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-preset", "veryfast", "-crf", "28", "-movflags", "+faststart"};
}

std::string rateText(double rate)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", rate);
    return text;
}

} // namespace

std::string VideoEncoder::containerOf(const std::string& path)
{
    const std::string name = lowerCase(path);
    if (endsWith(name, ".webm"))
        return "webm";
    if (endsWith(name, ".mp4"))
        return "mp4";
    return "";
}

std::string VideoEncoder::findProgram()
{
    return Subprocess::findProgram("ffmpeg");
}

std::string VideoEncoder::missingProgram()
{
    return "--video needs the ffmpeg command, which is not installed: install the Debian package ffmpeg "
           "(apt-get install ffmpeg)";
}

std::vector<std::uint8_t> VideoEncoder::rawFrame(const Screenshot& frame)
{
    const auto width = static_cast<std::size_t>(frame.width);
    const auto height = static_cast<std::size_t>(frame.height);
    std::vector<std::uint8_t> rgb(width * height * 3);
    for (std::size_t row = 0; row < height; ++row) {
        const std::uint8_t* from = frame.rgba.data() + (height - 1 - row) * width * 4; // GL's rows run upwards
        std::uint8_t* to = rgb.data() + row * width * 3;
        for (std::size_t x = 0; x < width; ++x, from += 4, to += 3)
            std::memcpy(to, from, 3);
    }
    return rgb;
}

VideoEncoder::VideoEncoder(const std::string& program, const std::string& file, int width, int height, double rate)
    : path(file), frameBytes(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)
{
    std::vector<std::string> argv{program,  "-hide_banner", "-loglevel", "error", "-nostats", "-y",
                                  "-f",     "rawvideo",     "-pixel_format", "rgb24",
                                  "-video_size", std::to_string(width) + "x" + std::to_string(height),
                                  "-framerate", rateText(rate), "-i", "pipe:0"};
    const std::string container = containerOf(file);
    for (const std::string& argument : codecArguments(container))
        argv.push_back(argument);
    // "file:" keeps any name a file name: ffmpeg would read "name:rest" as a protocol.
    for (const std::string& argument : {std::string("-f"), container, "file:" + file})
        argv.push_back(argument);
    Subprocess::Options options;
    options.feedInput = true;
    options.mergeStderr = true;
    process = std::make_unique<Subprocess>(argv, options);
}

VideoEncoder::~VideoEncoder() = default;

bool VideoEncoder::write(const std::vector<std::uint8_t>& frame)
{
    if (refused || frame.size() != frameBytes || !process->writeInput(frame.data(), frame.size())) {
        refused = true;
        return false;
    }
    written += 1;
    return true;
}

std::string VideoEncoder::finish()
{
    const int status = process->waitForExit(FinishTimeout);
    if (status == 0 && !refused)
        return "";
    const std::vector<std::string> said = process->lines();
    std::string line = path + ": ffmpeg ";
    line += status < 0 ? "did not finish in time" : "failed (exit status " + std::to_string(status) + ")";
    if (!said.empty())
        line += ": " + said.back();
    else if (refused)
        line += ": it stopped taking frames";
    return line;
}
