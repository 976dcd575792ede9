#include "demo/DemoFile.h"
#include "pictures/PngFile.h"
#include "processes/Subprocess.h"
#include "processes/VirtualDisplay.h"
#include "support/GamePictures.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <regex>

namespace {

const std::string ShippedDemo = std::string(DUNMOR_SOURCE_DIR) + "/data/Demos/castles.dmo";

struct ToolRun {
    int status = -1;
    std::vector<std::string> lines;
};

// dunmor-demo run from `folder` (the staged bin folder, as a person runs it there), on a virtual display of
// its own.
ToolRun runDemoTool(const std::vector<std::string>& arguments,
                    const std::string& folder = std::string(DUNMOR_STAGE_DIR) + "/bin")
{
    VirtualDisplay display;
    Subprocess::Options options;
    options.workDir = folder;
    options.extraEnv = display.environment();
    options.mergeStderr = true;
    for (const std::string& entry : sanitizerEnvironment())
        options.extraEnv.push_back(entry);
    std::vector<std::string> argv{DUNMOR_DEMO_BINARY};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    Subprocess tool(argv, options);
    ToolRun run;
    run.status = tool.waitForExit(std::chrono::minutes(10));
    run.lines = tool.lines();
    return run;
}

// Run from the checkout with the demo's path as it is written there: the tool still finds the game's data
// beside itself.
TEST(DemoTool, TimesAReplayOfTheShippedDemoInOneLine)
{
    const ToolRun run = runDemoTool({"timedemo", "data/Demos/castles.dmo", "--mode", "2", "--culling", "off",
                                     "--passes", "150"},
                                    DUNMOR_SOURCE_DIR);
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 1u) << "the game's own console lines stay out of a timed replay";
    static const std::regex timing(R"(^150 frames \d+\.\d seconds \d+\.\d fps \(median \d+\.\d ms, p95 \d+\.\d ms\)$)");
    EXPECT_TRUE(std::regex_match(run.lines[0], timing)) << run.lines[0];
}

TEST(DemoTool, SavesPicturesOfATimedReplayAtPassesSpreadOverIt)
{
    TempDir dir;
    const std::string folder = dir.file("made/for/pictures");
    // 1996 passes: the last of the six pictured passes, 1830, is the one that wins level 1 and draws nothing,
    // so the next one is pictured in its place.
    const ToolRun run = runDemoTool({"timedemo", ShippedDemo, "--passes", "1996", "--pictures", folder});
    ASSERT_EQ(run.status, 0);
    const std::vector<std::string> names{"pass-00167.png", "pass-00500.png", "pass-00832.png",
                                         "pass-01165.png", "pass-01498.png", "pass-01831.png"};
    ASSERT_EQ(run.lines.size(), 2u);
    std::string listed = "6 pictures in " + folder + ":";
    for (const std::string& name : names)
        listed += " " + name;
    EXPECT_EQ(run.lines[0], listed);
    static const std::regex timing(R"(^1996 frames \d+\.\d seconds \d+\.\d fps \(median \d+\.\d ms, p95 \d+\.\d ms\)$)");
    EXPECT_TRUE(std::regex_match(run.lines[1], timing)) << "the timing stays the last line: " << run.lines[1];

    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 6);
    expectGamePictures(folder, names);
}

// Every drawn frame gets a line, and the hash of a pass is the hash of the picture saved of it: a person can
// look at the frames whose hashes differ between two builds.
TEST(DemoTool, WritesTheHashOfEveryFrameAndSavesThePicturesOfChosenPasses)
{
    TempDir dir;
    const std::string hashes = dir.file("hashes.txt");
    const std::string folder = dir.file("pictures");
    const ToolRun run = runDemoTool({"timedemo", ShippedDemo, "--passes", "150", "--frame-hashes", hashes,
                                     "--pictures", folder, "--pictures-at", "150,2,90"});
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 3u);
    EXPECT_EQ(run.lines[0], "3 pictures in " + folder + ": pass-00002.png pass-00090.png pass-00150.png");
    EXPECT_EQ(run.lines[1], "150 frame hashes in " + hashes);

    std::ifstream file(hashes);
    std::map<std::size_t, std::string> hashOf;
    std::size_t pass = 0;
    std::string hash;
    while (file >> pass >> hash)
        hashOf[pass] = hash;
    ASSERT_EQ(hashOf.size(), 150u);
    EXPECT_EQ(hashOf.begin()->first, 1u);
    EXPECT_EQ(hashOf.rbegin()->first, 150u);
    for (std::size_t pictured : {std::size_t{2}, std::size_t{90}, std::size_t{150}}) {
        char name[32];
        std::snprintf(name, sizeof name, "pass-%05zu.png", pictured);
        PngFile png(folder + "/" + name);
        const std::optional<Screenshot> picture = png.read();
        ASSERT_TRUE(picture) << png.error();
        char expected[17];
        std::snprintf(expected, sizeof expected, "%016llx", static_cast<unsigned long long>(picture->rgbHash()));
        EXPECT_EQ(hashOf[pictured], expected) << "pass " << pictured;
    }
    EXPECT_NE(hashOf[2], hashOf[90]);
}

TEST(DemoTool, RefusesAPictureFolderItCannotMakeBeforePlaying)
{
    TempDir dir;
    dir.write("file", std::string("not a folder"));
    const std::string folder = dir.file("file/pictures");
    const ToolRun run = runDemoTool({"timedemo", ShippedDemo, "--pictures", folder});
    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_EQ(run.lines[0].rfind(folder + ": cannot be made", 0), 0u) << run.lines[0];
}

TEST(DemoTool, SaysWhereAReplayDiffersFromItsRecording)
{
    DemoFile demo;
    ASSERT_EQ(DemoFile::read(ShippedDemo, demo), "");
    demo.passes[40].input = 0; // the recording walked here; the replay stands still
    TempDir dir;
    const std::string changed = dir.file("changed.dmo");
    ASSERT_TRUE(demo.write(changed));
    const ToolRun run = runDemoTool({"timedemo", changed, "--passes", "100"});
    EXPECT_EQ(run.status, 1);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.back(), changed + ": replays differently from pass 41 of " +
                                    std::to_string(demo.passes.size()) +
                                    " on: the game's rules changed since it was recorded");
}

struct BadDemo {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* reason;
};

std::vector<std::uint8_t> demoOfAnotherWindow()
{
    DemoFile demo;
    demo.width = 800;
    demo.passes = {DemoFile::Pass{1.0, 0, 0}};
    demo.end.level = 1;
    return demo.encode();
}

class DemoToolFile : public testing::TestWithParam<BadDemo> {};

// A file that is no demo of this game gives one line naming the file as given, and status 2, before any
// window opens.
TEST_P(DemoToolFile, IsRefusedInOneLineNamingIt)
{
    TempDir dir;
    const std::string path = dir.file(std::string(GetParam().name) + ".dmo");
    if (std::string(GetParam().name) != "Missing")
        dir.write(std::string(GetParam().name) + ".dmo", GetParam().bytes);
    for (const char* verb : {"play", "timedemo"}) {
        const ToolRun run = runDemoTool({verb, path});
        EXPECT_EQ(run.status, 2) << verb;
        EXPECT_EQ(run.lines, std::vector<std::string>{path + ": " + GetParam().reason}) << verb;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, DemoToolFile,
    testing::Values(BadDemo{"Missing", {}, "cannot be read"}, BadDemo{"Empty", {}, "is empty"},
                    BadDemo{"Garbage", std::vector<std::uint8_t>(64, 0x41), "is not a demo file"},
                    BadDemo{"AnotherWindow", demoOfAnotherWindow(),
                            "was recorded in a 800 x 600 window; the game plays in 1024 x 600"}),
    [](const testing::TestParamInfo<BadDemo>& info) { return std::string(info.param.name); });

TEST(DemoTool, ABadCommandLineGivesTheUsageAndStatusTwo)
{
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, {"replay", ShippedDemo}, {"timedemo", ShippedDemo, "--mode", "5"},
          {"timedemo", ShippedDemo, "--culling", "maybe"}, {"play", ShippedDemo, "--mode", "1"},
          {"record", "x.dmo", "--passes", "3"}, {"timedemo", ShippedDemo, "extra"},
          {"play", ShippedDemo, "--pictures", "pictures"}, {"timedemo", ShippedDemo, "--pictures"},
          {"timedemo", ShippedDemo, "--pictures-at", "5"}, {"timedemo", ShippedDemo, "--pictures", "p", "--pictures-at", "0"},
          {"timedemo", ShippedDemo, "--pictures", "p", "--pictures-at", "3,,4"},
          {"timedemo", ShippedDemo, "--pictures", "p", "--pictures-at", "7,"}, {"play", ShippedDemo, "--frame-hashes", "h"},
          {"timedemo", ShippedDemo, "--frame-hashes"}}) {
        const ToolRun run = runDemoTool(arguments);
        EXPECT_EQ(run.status, 2) << testing::PrintToString(arguments);
        ASSERT_FALSE(run.lines.empty());
        EXPECT_EQ(run.lines[0].rfind("dunmor-demo: ", 0), 0u) << run.lines[0];
        EXPECT_EQ(run.lines[1].rfind("usage: dunmor-demo record FILE", 0), 0u);
    }
}

} // namespace
