#pragma once

#include "pictures/PictureDifference.h"
#include "pictures/Screenshot.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

// A picture kept in the repository, tests/gl/reference/<name>.png, that a frame drawn by a GL test must
// match within llvmpipe's run-to-run noise.
//
// After an intended change of what a frame shows, DUNMOR_UPDATE_REFERENCES=1 in the environment makes
// check() replace every missing or mismatching reference by the picture it was given (see
// scripts/update-references.sh).
class ReferencePicture {
public:
    // llvmpipe drew the same bits in every run measured (plain and sanitized builds, 0 to 8 raster
    // threads, 128-bit vectors), so the tolerance is room for another processor or Mesa build, not for
    // noise of its own. It still fails a light 0 a tenth dimmer (about 700 pixels of a castle frame
    // over 8) and a missing torch (about 1000).
    // A pixel differs when one of its channels is more than this away from the reference.
    static constexpr int ChannelThreshold = 8;
    // More differing pixels than this fail the comparison.
    static constexpr int MaxDifferingPixels = 100;

    // `folder` holds the references; tests of this class give a temporary one.
    explicit ReferencePicture(std::string name, std::string folder = defaultFolder());

    // Passes when the picture matches the reference. A mismatch writes build/screenshots/<name>-actual.png
    // and <name>-diff.png (the reference dimmed, differing pixels red, smaller changes yellow) and names
    // them in the message. When updating, a missing or mismatching reference is replaced and the check passes.
    testing::AssertionResult check(const Screenshot& picture) const;
    // The comparison alone, which never writes a file, also when updating; the message tells how much differs.
    testing::AssertionResult compare(const Screenshot& picture) const;

    std::string path() const;
    // tests/gl/reference in the source tree.
    static std::string defaultFolder();
    // True when DUNMOR_UPDATE_REFERENCES is set to 1.
    static bool updating();

private:
    // The difference from the reference; nothing, with the reason in `unreadable`, when it cannot be read.
    std::optional<PictureDifference> differenceFrom(const Screenshot& picture, std::string& unreadable) const;
    std::string describe(const PictureDifference& difference) const;
    testing::AssertionResult replace(const Screenshot& picture, const std::string& why) const;

    std::string name;
    std::string folder;
};
