// scripts/play.sh as a person without a screen runs it: in a fresh copy of the checkout (without its build
// folders, so that no build of the person running the tests is used or touched), with no DISPLAY.
#include "demo/DemoFile.h"
#include "processes/Subprocess.h"
#include "support/GamePictures.h"
#include "support/TempDir.h"
#include "support/TimedemoLine.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <regex>

namespace fs = std::filesystem;

namespace {

// Copies the source tree into `target` without .git and the build folders.
void copyCheckout(const std::string& target)
{
    const std::string source = DUNMOR_SOURCE_DIR;
    std::vector<std::string> excludes{"--exclude=./.git", "--exclude=./build", "--exclude=./build-*"};
    const std::string binary = fs::relative(DUNMOR_BINARY_DIR, source).string();
    if (!binary.empty() && binary.rfind("..", 0) != 0)
        excludes.push_back("--exclude=./" + binary);
    std::string command = "tar -C '" + source + "' -cf -";
    for (const std::string& exclude : excludes)
        command += " '" + exclude + "'";
    command += " . | tar -C '" + target + "' -xf -";
    int status = -1;
    Subprocess::run({"/bin/bash", "-o", "pipefail", "-c", command}, {}, &status);
    ASSERT_EQ(status, 0) << command;
}

TEST(PlayScript, WithoutADisplayPlaysTheShippedDemoAndSavesPicturesOfIt)
{
    TempDir dir;
    const std::string checkout = dir.file("dunmor");
    fs::create_directories(checkout);
    ASSERT_NO_FATAL_FAILURE(copyCheckout(checkout));

    Subprocess::Options options;
    options.mergeStderr = true;
    options.workDir = checkout;
    options.endWithStarter = true; // no build or demo left running should the test be stopped
    Subprocess play({"/usr/bin/env", "-u", "DISPLAY", "./scripts/play.sh"}, options);
    const int status = play.waitForExit(std::chrono::minutes(25));
    const std::vector<std::string> lines = play.lines();
    ASSERT_EQ(status, 0) << "last line: " << (lines.empty() ? "" : lines.back());
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "No usable X display: playing the shipped demo on a virtual display instead, with pictures "
                         "in build/pictures."),
              1);

    // The timing line last, of every pass of the demo, and the game's own console kept out.
    DemoFile demo;
    ASSERT_EQ(DemoFile::read(checkout + "/data/Demos/castles.dmo", demo), "");
    EXPECT_TRUE(std::regex_match(lines.back(), TimedemoLine::held(demo.passes.size()))) << lines.back();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "* Starting Main Loop..."), 0);

    // The pictures, where the line before the timing says.
    const std::string pictures = checkout + "/build/pictures";
    const std::string listed = lines[lines.size() - 2];
    ASSERT_EQ(listed.rfind("6 pictures in " + pictures + ": ", 0), 0u) << listed;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(pictures))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names.size(), 6u);
    for (const std::string& name : names)
        EXPECT_NE(listed.find(" " + name), std::string::npos) << name << " is not among " << listed;
    expectGamePictures(pictures, names);

    // Only what is played was built: no tests, no bench.
    EXPECT_FALSE(fs::exists(checkout + "/build/tests"));
    EXPECT_FALSE(fs::exists(checkout + "/build/stage/bin/dunmor-bench"));
    EXPECT_TRUE(fs::exists(checkout + "/build/stage/bin/dunmor"));
}

} // namespace
