/*
 * Hashes every frame the tap hands over and appends it to a text file opened in the constructor,
 * until finish closes it.
 */
#include "FrameHashes.h"

#include "FrameTap.h"
#include "pictures/Screenshot.h"

#include <cinttypes>
#include <cstdio>

FrameHashes::FrameHashes(FrameTap& tap, const std::filesystem::path& hashPath)
    : path(hashPath.u8string()), file(hashPath, std::ios::trunc)
{
    if (!file) {
        error = path + ": cannot be written";
        return;
    }
    tap.add([](std::size_t) { return true; },
            [this](std::size_t pass, double, const Screenshot& frame) { take(pass, frame); });
}

void FrameHashes::take(std::size_t pass, const Screenshot& frame)
{
    char line[48];
    std::snprintf(line, sizeof line, "%zu %016" PRIx64 "\n", pass, frame.rgbHash());
    file << line;
    written += 1;
}

std::string FrameHashes::finish()
{
    // Stream errors stick, so the test after closing also catches a line that failed earlier.
    file.close();
    return file ? "" : path + ": could not be written whole";
}
