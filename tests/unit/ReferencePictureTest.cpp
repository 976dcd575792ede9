#include "pictures/PngFile.h"
#include "support/GameSession.h"
#include "support/ReferencePicture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// The tolerance of llvmpipe, the default implementation, with which the references are compared here.
const ReferencePicture::Tolerance Default{};

// A grey picture, by default large enough for more pixels than the tolerance lets differ.
Screenshot grey(int width = 64, int height = Default.maxPixels / 64 + 2)
{
    Screenshot picture;
    picture.width = width;
    picture.height = height;
    for (int i = 0; i < picture.width * picture.height; ++i)
        picture.rgba.insert(picture.rgba.end(), {100, 100, 100, 255});
    return picture;
}

// The grey picture with its first `count` pixels brightened by `by` in green.
Screenshot brightened(int count, int by)
{
    Screenshot picture = grey();
    // The count must not exceed the pixels of the grey picture, and a brightening above 155 would
    // wrap round in the byte.
    for (int i = 0; i < count; ++i)
        picture.rgba[static_cast<std::size_t>(i) * 4 + 1] = static_cast<std::uint8_t>(100 + by);
    return picture;
}

// References in a temporary folder; the update switch is set only inside the test that needs it.
class ReferencePictureTest : public testing::Test {
protected:
    // A switch set in the shell that runs the tests would make check() write references where a
    // failure is expected.
    void SetUp() override { unsetenv("DUNMOR_UPDATE_REFERENCES"); }
    // Runs even when a fatal assertion ended the test early, so the switch cannot leak into the
    // next one.
    void TearDown() override { unsetenv("DUNMOR_UPDATE_REFERENCES"); }

    TempDir folder;
    const std::string screenshots = GameSession::screenshotFolder();
};

// The tolerance at its edge, and what a failure leaves behind.
TEST_F(ReferencePictureTest, AMismatchFailsAndLeavesThePictureAndTheDifferenceWhereTheMessageSays)
{
    const ReferencePicture reference("reference-selftest", folder.path());
    ASSERT_TRUE(PngFile(reference.path()).write(grey()));

    const int over = Default.channelThreshold + 1;
    const Screenshot everywhereBelowTheThreshold =
        brightened(grey().width * grey().height, Default.channelThreshold);
    EXPECT_TRUE(reference.check(everywhereBelowTheThreshold));
    EXPECT_TRUE(reference.check(brightened(Default.maxPixels, over)));
    EXPECT_TRUE(reference.compare(brightened(Default.maxPixels, over)));

    const Screenshot tooMany = brightened(Default.maxPixels + 1, over);
    EXPECT_FALSE(reference.compare(tooMany));
    EXPECT_FALSE(fs::exists(screenshots + "/reference-selftest-actual.png")) << "compare() wrote a file";
    const testing::AssertionResult result = reference.check(tooMany);
    ASSERT_FALSE(result);
    const std::string message = result.message();
    for (const std::string& file : {screenshots + "/reference-selftest-actual.png",
                                    screenshots + "/reference-selftest-diff.png"}) {
        EXPECT_NE(message.find(file), std::string::npos) << message;
        EXPECT_TRUE(fs::exists(file)) << file;
    }
    EXPECT_NE(message.find(std::to_string(Default.maxPixels + 1) + " of "), std::string::npos)
        << message;
    const std::optional<Screenshot> actual = PngFile(screenshots + "/reference-selftest-actual.png").read();
    ASSERT_TRUE(actual);
    EXPECT_EQ(actual->rgba, tooMany.rgba);

    EXPECT_TRUE(reference.check(grey()));
    EXPECT_FALSE(fs::exists(screenshots + "/reference-selftest-actual.png")) << "left from the failure before";
    EXPECT_FALSE(fs::exists(screenshots + "/reference-selftest-diff.png")) << "left from the failure before";
}

// Blurred first, single pixels far off pass where they cancel out, as the sharp comparison does not let
// them; a whole picture a little brighter, or a block far off, still fails.
TEST_F(ReferencePictureTest, ABlurredComparisonLetsScatteredPixelsPassAndStillFailsWholeAreas)
{
    const ReferencePicture::Tolerance blurred{1, 4, 0};
    const ReferencePicture sharp("blur-selftest", folder.path());
    const ReferencePicture soft("blur-selftest", folder.path(), blurred);
    const Screenshot flat = grey(32, 32);
    ASSERT_TRUE(PngFile(sharp.path()).write(flat));
    // Green of the pixel at (x, y) set to `value`.
    const auto set = [](Screenshot& picture, int x, int y, int value) {
        picture.rgba[static_cast<std::size_t>(y * picture.width + x) * 4 + 1] = static_cast<std::uint8_t>(value);
    };

    Screenshot scattered = flat; // every pixel of a checkerboard 30 up or down, by turns
    for (int y = 0; y < flat.height; ++y)
        for (int x = 0; x < flat.width; ++x)
            set(scattered, x, y, (x + y) % 2 == 0 ? 130 : 70);
    EXPECT_FALSE(sharp.compare(scattered));
    const testing::AssertionResult passed = soft.compare(scattered);
    EXPECT_TRUE(passed);
    EXPECT_NE(std::string(passed.message()).find("both blurred over 3 x 3 pixels"), std::string::npos)
        << passed.message();

    Screenshot brighter = flat;
    for (int y = 0; y < flat.height; ++y)
        for (int x = 0; x < flat.width; ++x)
            set(brighter, x, y, 106);
    EXPECT_FALSE(soft.compare(brighter));
    Screenshot block = flat; // a 5 x 5 block 60 up: its middle stays far off after the blur
    for (int y = 10; y < 15; ++y)
        for (int x = 10; x < 15; ++x)
            set(block, x, y, 160);
    EXPECT_FALSE(soft.compare(block));
}

TEST_F(ReferencePictureTest, AMissingReferenceFailsWithTheWayToMakeIt)
{
    const testing::AssertionResult result = ReferencePicture("nowhere", folder.path()).check(grey());
    EXPECT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("DUNMOR_UPDATE_REFERENCES=1"), std::string::npos)
        << result.message();
}

TEST_F(ReferencePictureTest, UpdatingReplacesMissingAndMismatchingReferencesButNotMatchingOnes)
{
    setenv("DUNMOR_UPDATE_REFERENCES", "1", 1);
    const ReferencePicture reference("updated", folder.file("made/by/update"));
    EXPECT_TRUE(reference.check(grey()));
    ASSERT_TRUE(fs::exists(reference.path()));
    EXPECT_FALSE(reference.compare(brightened(Default.maxPixels + 10, 50))) << "compare() must not update";

    EXPECT_TRUE(reference.check(brightened(Default.maxPixels + 10, 50)));
    EXPECT_EQ(PngFile(reference.path()).read()->rgba, brightened(Default.maxPixels + 10, 50).rgba);

    const auto written = fs::last_write_time(reference.path());
    fs::last_write_time(reference.path(), written - std::chrono::hours(1));
    EXPECT_TRUE(reference.check(brightened(Default.maxPixels + 10, 50)));
    EXPECT_EQ(fs::last_write_time(reference.path()), written - std::chrono::hours(1)) << "a matching reference was rewritten";
}

} // namespace
