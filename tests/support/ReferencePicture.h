#pragma once

#include "pictures/PictureDifference.h"
#include "pictures/Screenshot.h"
#include "support/GlImplementation.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

// A picture kept in the repository, tests/gl/reference/<name>.png, that a frame drawn by a GL test must
// match within the tolerance of the implementation it was drawn on (GlImplementation::pictures). The
// references are llvmpipe's pictures.
//
// After an intended change of what a frame shows, DUNMOR_UPDATE_REFERENCES=1 in the environment makes
// check() replace every missing or mismatching reference by the picture it was given (see
// scripts/update-references.sh).
class ReferencePicture {
public:
    // On llvmpipe, the default: it drew the same bits in every run measured (plain and sanitized builds, 0 to 8
    // raster threads, 128-bit vectors), so the tolerance is room for another processor or Mesa build, not for
    // noise of its own. It still fails a light 0 a tenth dimmer (about 700 pixels of a castle frame over 8)
    // and a missing torch (about 1000). Other implementations have their own (see GlImplementation).
    using Tolerance = GlImplementation::PictureTolerance;

    // `folder` holds the references; tests of this class give a temporary one.
    explicit ReferencePicture(std::string name, std::string folder = defaultFolder(),
                              Tolerance tolerance = GlImplementation::current().pictures);

    // Passes when the picture matches the reference. A mismatch writes build/screenshots/<name>-actual.png
    // and <name>-diff.png (the reference dimmed, differing pixels red, smaller changes yellow) and names
    // them in the message. When updating, a missing or mismatching reference is replaced and the check passes.
    testing::AssertionResult check(const Screenshot& picture) const;
    // The comparison alone, which never writes a file, also when updating; the message tells how much differs.
    testing::AssertionResult compare(const Screenshot& picture) const;

    std::string path() const;
    const Tolerance& tolerance() const { return allowed; }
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
    Tolerance allowed;
};
