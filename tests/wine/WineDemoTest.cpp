// Demos across the two systems: the shipped demo, recorded on Linux, replays under Wine in render modes 1
// and 4 with every pass checked and draws what Linux draws; a game recorded under Wine replays on Linux and
// one recorded on Linux replays under Wine.
#include "demo/DemoFile.h"
#include "pictures/PictureDifference.h"
#include "pictures/PngFile.h"
#include "results/ResultFile.h"
#include "support/CastleLevel.h"
#include "support/GameProcess.h"
#include "support/Stage.h"
#include "support/TempDir.h"
#include "support/TgaPicture.h"
#include "support/TimedemoLine.h"
#include "wine/WineSession.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <regex>

namespace {

namespace fs = std::filesystem;

// The passes pictured on both systems, and how many pixels may differ: the tolerance between the render
// modes of one system (the pools' reflections are drawn alike only within it).
const std::vector<std::string> PicturedPasses = {"400", "800", "1200"};
constexpr int AllowedPixels = 500;

std::string passList()
{
    std::string list;
    for (const std::string& pass : PicturedPasses)
        list += (list.empty() ? "" : ",") + pass;
    return list;
}

std::string pictureName(const std::string& pass, const char* extension)
{
    return "pass-" + std::string(5 - pass.size(), '0') + pass + "." + extension;
}

// Runs the Linux demo tool to its end on the session's display.
std::vector<std::string> runLinuxTool(const std::string& tool, const std::string& workDir,
                                      const std::vector<std::string>& arguments, int& status)
{
    Subprocess::Options options;
    options.workDir = workDir;
    options.extraEnv = WineSession::get().display().environment();
    options.mergeStderr = true;
    std::vector<std::string> argv = {tool};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    Subprocess process(argv, options);
    status = process.waitForExit(std::chrono::minutes(10));
    return process.lines();
}

TEST(WineDemo, TheShippedDemoReplaysInModesOneAndFourAndDrawsTheLinuxFrames)
{
    DemoFile demo;
    ASSERT_EQ(DemoFile::read(shippedDemo(), demo), "");
    TempDir pictures;
    int status = -1;
    const std::vector<std::string> linux =
        runLinuxTool(DUNMOR_DEMO_BINARY, ".",
                     {"timedemo", shippedDemo(), "--mode", "1", "--passes", PicturedPasses.back(), "--pictures",
                      pictures.file("linux"), "--pictures-at", passList()},
                     status);
    ASSERT_EQ(status, 0) << joined(linux);

    for (const char* mode : {"1", "4"}) {
        const std::string folder = pictures.file(std::string("windows-") + mode);
        const std::vector<std::string> lines = WineSession::get().prefix().run(
            windowsStageBin(), "dunmor-demo.exe",
            {"timedemo", shippedDemo(), "--mode", mode, "--pictures", folder, "--pictures-at", passList(), "--results",
             pictures.file(std::string("windows-") + mode + ".json")},
            &status, std::chrono::minutes(10));
        EXPECT_EQ(status, 0) << "mode " << mode << "\n" << joined(lines);
        ASSERT_FALSE(lines.empty());
        // The Windows build's own timer: timer queries through WGL, the process's CPU time from Windows.
        EXPECT_TRUE(std::regex_match(lines.back(), TimedemoLine::held(demo.passes.size())))
            << "mode " << mode << ": " << lines.back();
        for (const std::string& pass : PicturedPasses) {
            const std::optional<Screenshot> expected =
                PngFile(pictures.file("linux/" + pictureName(pass, "png"))).read();
            ASSERT_TRUE(expected.has_value()) << pass;
            const Screenshot actual = readTgaPicture(folder + "/" + pictureName(pass, "tga"));
            const PictureDifference difference = PictureDifference::between(*expected, actual, 0);
            EXPECT_TRUE(difference.sameSize) << "mode " << mode << ", pass " << pass;
            EXPECT_LE(difference.changedPixels, AllowedPixels)
                << "mode " << mode << ", pass " << pass << ": " << difference.summary();
        }
        // The Windows build's result file, read on Linux: it names the system it was made on.
        ResultFile results;
        ASSERT_EQ(ResultFile::read(pictures.file(std::string("windows-") + mode + ".json"), results), "");
        EXPECT_EQ(results.context.system.system, "Windows");
        EXPECT_NE(results.context.system.release, "");
        EXPECT_EQ(results.context.renderer.renderer.empty(), false);
        ASSERT_EQ(results.entries.size(), 1u);
        EXPECT_EQ(results.entries[0].path, mode);
        EXPECT_EQ(results.entries[0].frameTimes.size(), demo.passes.size());
        EXPECT_EQ(results.entries[0].validation, "passed");
        // and carries the Windows timer's figures: every pass's GPU time but the first's, the CPU time.
        EXPECT_TRUE(results.context.timingChecked && results.context.timingTrusted);
        EXPECT_GT(results.entries[0].cpuMsPerFrame, 0.0);
        ASSERT_TRUE(results.entries[0].gpuMs.has_value());
        EXPECT_EQ(results.entries[0].gpuFrameTimes.size(), demo.passes.size());
    }
}

// A stage with the castle levels, and both systems' demo tools in its bin folder, so that each reads the
// stage's data.
class CrossRecording : public testing::Test {
protected:
    void SetUp() override
    {
        stage.linkGeneratedAssets();
        stage.writeLevel(1, castleLevelText(1));
        stage.writeLevel(2, castleLevelText(2));
        fs::copy_file(DUNMOR_DEMO_BINARY, stage.bin() + "/dunmor-demo");
        fs::copy_file(windowsStageBin() + "/dunmor-demo.exe", stage.bin() + "/dunmor-demo.exe");
    }

    // Records a few seconds of play with real keys, past the start's grace, so that monsters plan and walk
    // and the pools drop: every random draw and every turn goes into the recording.
    static void play(GameProcess& game)
    {
        ASSERT_FALSE(game.waitForGameWindow().empty());
        game.press("w", 1200ms);
        game.press("a", 300ms);
        game.press("w", 900ms);
        game.press("F2");
        game.press("d", 500ms);
        game.press("w", 1500ms);
        game.press("space");
        game.press("Escape");
        ASSERT_EQ(game.waitForExit(), 0) << joined(game.lines());
    }

    Stage stage;
};

TEST_F(CrossRecording, AGameRecordedUnderWineReplaysOnLinux)
{
    const WineSession& wine = WineSession::get();
    GameProcess recording(stage.bin(), wine.display(),
                          wine.prefix().command("dunmor-demo.exe", {"record", "wine.dmo"}));
    play(recording);
    int status = -1;
    const std::vector<std::string> lines = runLinuxTool(stage.bin() + "/dunmor-demo", stage.bin(),
                                                        {"timedemo", "wine.dmo"}, status);
    EXPECT_EQ(status, 0) << joined(lines);
}

TEST_F(CrossRecording, AGameRecordedOnLinuxReplaysUnderWine)
{
    const WineSession& wine = WineSession::get();
    GameCommand linuxTool;
    linuxTool.argv = {stage.bin() + "/dunmor-demo", "record", "linux.dmo"};
    GameProcess recording(stage.bin(), wine.display(), linuxTool);
    play(recording);
    int status = -1;
    const std::vector<std::string> lines =
        wine.prefix().run(stage.bin(), "dunmor-demo.exe", {"timedemo", "linux.dmo"}, &status);
    EXPECT_EQ(status, 0) << joined(lines);
}

} // namespace
