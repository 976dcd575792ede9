#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>

class FrameTap;
struct Screenshot;

// The hash of every frame a replay draws, so that two builds can be compared frame by frame: one line per
// drawing pass, "PASS HASH", the pass counted from 1 and the hash (Screenshot::rgbHash) in 16 hex digits.
// Passes that draw nothing have no line. The lines are written as the frames come.
class FrameHashes {
public:
    FrameHashes(FrameTap& tap, const std::filesystem::path& path);

    // One line naming the file and why it cannot be written, or an empty string.
    std::string openError() const { return error; }
    // Flushes and closes the file; an empty string when every line was written, else one line saying so.
    std::string finish();
    std::size_t frames() const { return written; }

private:
    void take(std::size_t pass, const Screenshot& frame);

    std::string path; // in UTF-8, for messages
    std::ofstream file;
    std::string error;
    std::size_t written = 0;
};
