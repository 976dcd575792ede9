/*
 * Compares a drawn frame with a stored PNG and turns the result into a GoogleTest assertion. Both
 * compare() and check() go through differenceFrom(), which reads the reference and blurs both
 * pictures if the tolerance asks for it, and then judge the difference with withinTolerance().
 * Only check() has side effects: it removes or writes the failure pictures, or hands over to
 * replace() when updating.
 */
#include "support/ReferencePicture.h"

#include "pictures/PngFile.h"
#include "support/GameSession.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <utility>

namespace {

const char* const UpdateHint =
    "if the change is intended, run scripts/update-references.sh (DUNMOR_UPDATE_REFERENCES=1 ctest -R '^gl$')";

// The limit is inclusive: with maxPixels 50, 50 differing pixels pass and 51 fail. Pictures of
// different sizes fail whatever their pixel count.
bool withinTolerance(const PictureDifference& difference, const ReferencePicture::Tolerance& allowed)
{
    return difference.sameSize && difference.differingPixels <= allowed.maxPixels;
}

} // namespace

ReferencePicture::ReferencePicture(std::string pictureName, std::string referenceFolder, Tolerance tolerance)
    : name(std::move(pictureName)), folder(std::move(referenceFolder)), allowed(tolerance)
{
}

std::string ReferencePicture::path() const
{
    return folder + "/" + name + ".png";
}

std::string ReferencePicture::defaultFolder()
{
    return std::string(DUNMOR_SOURCE_DIR) + "/tests/gl/reference";
}

bool ReferencePicture::updating()
{
    const char* value = std::getenv("DUNMOR_UPDATE_REFERENCES");
    // Only the exact text "1" switches updating on; "true", "0" or an empty value leave the
    // references alone.
    return value != nullptr && std::strcmp(value, "1") == 0;
}

testing::AssertionResult ReferencePicture::compare(const Screenshot& picture) const
{
    std::string unreadable;
    const std::optional<PictureDifference> difference = differenceFrom(picture, unreadable);
    if (!difference)
        return testing::AssertionFailure() << "no reference picture: " << unreadable;
    // The description is attached to both results, so a negated expectation that fails also tells
    // how much differed.
    return (withinTolerance(*difference, allowed) ? testing::AssertionSuccess() : testing::AssertionFailure())
           << describe(*difference);
}

testing::AssertionResult ReferencePicture::check(const Screenshot& picture) const
{
    std::string unreadable;
    const std::optional<PictureDifference> difference = differenceFrom(picture, unreadable);
    if (!difference) {
        // Reached for every reference that cannot be read, so updating replaces a damaged file as
        // well as a missing one.
        if (updating())
            return replace(picture, unreadable);
        return testing::AssertionFailure() << "no reference picture: " << unreadable << "; " << UpdateHint;
    }
    const std::string stem = GameSession::screenshotFolder() + "/" + name;
    const std::string actual = stem + "-actual.png";
    const std::string map = stem + "-diff.png";
    // Comes before the updating test, so a reference that still matches is not rewritten and an
    // update touches only pictures that really changed.
    if (withinTolerance(*difference, allowed)) {
        // Pictures of an earlier failure would tell of a mismatch that is gone.
        std::error_code ignored;
        // The error_code overload does not throw, so a file that cannot be removed does not fail a
        // matching picture.
        std::filesystem::remove(actual, ignored);
        std::filesystem::remove(map, ignored);
        return testing::AssertionSuccess() << describe(*difference);
    }
    if (updating())
        return replace(picture, difference->summary());

    testing::AssertionResult result = testing::AssertionFailure();
    result << describe(*difference) << "; reference " << path();
    // The picture itself is written first, since it is useful without the map. The map is tried
    // only for equal sizes, and a failed write merely changes the message; the check has failed
    // already.
    if (!PngFile(actual).write(picture))
        result << "; the picture could not be written to " << actual;
    else if (!difference->sameSize)
        result << "; the picture is in " << actual;
    else if (!PngFile(map).write(difference->map))
        result << "; the picture is in " << actual << ", the difference could not be written";
    else
        result << "; see " << actual << " and " << map;
    return result << "; " << UpdateHint;
}

// An empty result means that the reference could not be read, not that the pictures match; a match
// is a PictureDifference with few or no differing pixels.
std::optional<PictureDifference> ReferencePicture::differenceFrom(const Screenshot& picture,
                                                                  std::string& unreadable) const
{
    PngFile file(path());
    const std::optional<Screenshot> reference = file.read();
    if (!reference) {
        unreadable = file.error();
        return std::nullopt;
    }
    if (allowed.blurRadius == 0)
        return PictureDifference::between(*reference, picture, allowed.channelThreshold);
    // Both sides get the same blur, so that softening alone does not count as a difference.
    return PictureDifference::between(reference->blurred(allowed.blurRadius), picture.blurred(allowed.blurRadius),
                                      allowed.channelThreshold);
}

std::string ReferencePicture::describe(const PictureDifference& difference) const
{
    // The radius counts pixels on either side of the middle one, so radius 2 is reported as 5 x 5.
    const std::string blur =
        allowed.blurRadius == 0 ? "" : " (both blurred over " + std::to_string(2 * allowed.blurRadius + 1) + " x " +
                                           std::to_string(2 * allowed.blurRadius + 1) + " pixels)";
    return name + ": " + difference.summary() + blur + ", at most " + std::to_string(allowed.maxPixels) + " may";
}

testing::AssertionResult ReferencePicture::replace(const Screenshot& picture, const std::string& why) const
{
    // A folder that cannot be made is not reported here, because the write that follows then fails
    // and gives its own error.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    PngFile file(path());
    if (!file.write(picture))
        return testing::AssertionFailure() << "the reference could not be updated: " << file.error();
    // Printed directly because GoogleTest does not show the message of an assertion that passes.
    std::cout << "* Reference picture updated: " << path() << " (" << why << ")" << std::endl;
    return testing::AssertionSuccess() << "updated " << path();
}
