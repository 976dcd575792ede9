/*
 * Checks how a screenshot is judged against a stored reference: the tolerance, the files a failure
 * leaves, and the update switch in the environment. compare() only gives the verdict, while
 * check() acts on it: a mismatch stores the actual picture and the difference, a later match
 * removes them, and with the switch set a missing or mismatching reference is written instead. The
 * switch and the screenshot folder outlive a single test, so the fixture clears the switch before
 * and after each one.
 */
#include "pictures/PngFile.h"
#include "support/GameSession.h"
#include "support/ReferencePicture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// A grey picture large enough for more pixels than the tolerance lets differ.
Screenshot grey()
{
    Screenshot picture;
    picture.width = 64;
    // The division may drop up to 63 pixels and two rows add 128, so at least 65 pixels more than
    // the tolerance are there. The tests below brighten up to 10 more than it.
    picture.height = ReferencePicture::MaxDifferingPixels / 64 + 2;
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
    // The reference has to be on disk before the first check, since a missing one is a failure of
    // its own.
    ASSERT_TRUE(PngFile(reference.path()).write(grey()));

    const int over = ReferencePicture::ChannelThreshold + 1;
    // Each pixel changes by exactly the threshold, so none counts as differing, however many there
    // are.
    const Screenshot everywhereBelowTheThreshold =
        brightened(grey().width * grey().height, ReferencePicture::ChannelThreshold);
    EXPECT_TRUE(reference.check(everywhereBelowTheThreshold));
    EXPECT_TRUE(reference.check(brightened(ReferencePicture::MaxDifferingPixels, over)));
    EXPECT_TRUE(reference.compare(brightened(ReferencePicture::MaxDifferingPixels, over)));

    const Screenshot tooMany = brightened(ReferencePicture::MaxDifferingPixels + 1, over);
    EXPECT_FALSE(reference.compare(tooMany));
    // This has to come before check(), which writes that very file.
    EXPECT_FALSE(fs::exists(screenshots + "/reference-selftest-actual.png")) << "compare() wrote a file";
    const testing::AssertionResult result = reference.check(tooMany);
    ASSERT_FALSE(result);
    const std::string message = result.message();
    for (const std::string& file : {screenshots + "/reference-selftest-actual.png",
                                    screenshots + "/reference-selftest-diff.png"}) {
        EXPECT_NE(message.find(file), std::string::npos) << message;
        EXPECT_TRUE(fs::exists(file)) << file;
    }
    EXPECT_NE(message.find(std::to_string(ReferencePicture::MaxDifferingPixels + 1) + " of "), std::string::npos)
        << message;
    const std::optional<Screenshot> actual = PngFile(screenshots + "/reference-selftest-actual.png").read();
    ASSERT_TRUE(actual);
    // Alpha can be compared too because the grey picture is opaque: PngFile does not store alpha
    // and reads it back as 255.
    EXPECT_EQ(actual->rgba, tooMany.rgba);

    EXPECT_TRUE(reference.check(grey()));
    EXPECT_FALSE(fs::exists(screenshots + "/reference-selftest-actual.png")) << "left from the failure before";
    EXPECT_FALSE(fs::exists(screenshots + "/reference-selftest-diff.png")) << "left from the failure before";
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
    // The nested folders are not made here, so the update has to create them.
    const ReferencePicture reference("updated", folder.file("made/by/update"));
    EXPECT_TRUE(reference.check(grey()));
    ASSERT_TRUE(fs::exists(reference.path()));
    // Even with the switch set, compare() reports the mismatch and leaves the grey reference for
    // the next check to replace.
    EXPECT_FALSE(reference.compare(brightened(ReferencePicture::MaxDifferingPixels + 10, 50))) << "compare() must not update";

    EXPECT_TRUE(reference.check(brightened(ReferencePicture::MaxDifferingPixels + 10, 50)));
    EXPECT_EQ(PngFile(reference.path()).read()->rgba, brightened(ReferencePicture::MaxDifferingPixels + 10, 50).rgba);

    const auto written = fs::last_write_time(reference.path());
    // Setting the file's time back an hour makes a rewrite visible even where the file system
    // keeps coarse times.
    fs::last_write_time(reference.path(), written - std::chrono::hours(1));
    EXPECT_TRUE(reference.check(brightened(ReferencePicture::MaxDifferingPixels + 10, 50)));
    EXPECT_EQ(fs::last_write_time(reference.path()), written - std::chrono::hours(1)) << "a matching reference was rewritten";
}

} // namespace
