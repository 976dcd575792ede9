#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Subprocess;
struct Screenshot;

// Encodes frames into a video file through the ffmpeg command: the frames go to its standard input as raw
// RGB, top row first, and it writes WebM (VP9) or MP4 (H.264), as the file's extension says. It runs as a
// child with its arguments passed one by one, no shell between, so that no file name can change the command.
class VideoEncoder {
public:
    // The container for a file name: "webm" or "mp4" by its extension (any case), empty for any other.
    static std::string containerOf(const std::string& path);
    // The ffmpeg on PATH, or an empty string.
    static std::string findProgram();
    // What to tell a person whose machine has no ffmpeg, in one line.
    static std::string missingProgram();
    // A frame as the encoder takes it: RGB, rows top to bottom.
    static std::vector<std::uint8_t> rawFrame(const Screenshot& frame);

    // Starts `program` writing `path` (absolute) at `rate` frames per second, every frame width x height.
    VideoEncoder(const std::string& program, const std::string& path, int width, int height, double rate);
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // Hands one frame (rawFrame) to the encoder; false once it no longer takes any (finish then says why).
    bool write(const std::vector<std::uint8_t>& frame);
    // Ends the input and waits for the encoder to finish the file. An empty string when it did and took every
    // frame, else one line naming the file and what went wrong.
    std::string finish();
    std::size_t frames() const { return written; }

private:
    std::string path;
    std::size_t frameBytes;
    std::unique_ptr<Subprocess> process;
    std::size_t written = 0;
    bool refused = false; // a frame could not be handed over
};
