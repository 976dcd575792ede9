// The game, its demo tool and the bench on one OpenGL implementation (DUNMOR_GL_IMPLEMENTATION, see
// GlImplementation): every test first makes the GL probe report the implementation's renderer, so that a
// driver that hands over to another one fails instead of passing on the wrong one.
#include "demo/DemoFile.h"
#include "impls/ImplementationRow.h"
#include "pictures/PictureDifference.h"
#include "results/ResultFile.h"
#include "support/TempDir.h"
#include "support/TgaPicture.h"
#include "support/TimedemoLine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <regex>

namespace {

using namespace std::chrono_literals;

const std::string ShippedDemo = std::string(DUNMOR_SOURCE_DIR) + "/data/Demos/castles.dmo";
// How much of the shipped demo an implementation too slow for the long runs replays.
constexpr std::size_t ShortReplay = 300;
// A frame of the shipped demo with a pool mirroring the hero, which llvmpipe draws otherwise in mode 1 than in
// modes 2 to 4 (as it does from pass 266 on); the modes are compared there and halfway to it.
constexpr std::size_t FirstMirrorPass = 268;
// The stretch a slow implementation compares the modes over, pictured at its end: before any mirror.
constexpr std::size_t ShortComparison = 60;

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// Each test first asks the GL probe; a row that cannot be had fails every test with the reason.
class Implementation : public testing::Test {
protected:
    void SetUp() override
    {
        try {
            row = &ImplementationRow::get();
        } catch (const std::exception& e) {
            FAIL() << e.what();
        }
        const testing::AssertionResult renderer = row->checkRenderer();
        ASSERT_TRUE(renderer);
        std::cout << "* on " << renderer.message() << std::endl;
    }

    const GlImplementation& implementation() const { return row->implementation(); }

    ImplementationRow* row = nullptr;
};

TEST_F(Implementation, TheShippedDemoReplaysWithEveryPassChecked)
{
    DemoFile demo;
    ASSERT_EQ(DemoFile::read(ShippedDemo, demo), "");
    std::vector<std::string> arguments{"timedemo", ShippedDemo};
    std::size_t passes = demo.passes.size();
    if (implementation().shortRuns) {
        passes = ShortReplay;
        arguments.insert(arguments.end(), {"--passes", std::to_string(passes)});
    }
    const ImplementationRow::Outcome replay = row->run(ImplementationRow::Program::DemoTool, arguments);
    EXPECT_EQ(replay.status, 0) << joined(replay.lines);
    ASSERT_EQ(replay.lines.size(), 1u) << joined(replay.lines);
    // Its one line: the frame figures, the GPU and CPU times and timing checks that held, on every row.
    EXPECT_TRUE(std::regex_match(replay.lines[0], TimedemoLine::held(passes))) << replay.lines[0];
}

// Pixels of the screen that are not black: the game's window, wherever it lies, is the only thing drawn.
int litPixelsOnScreen(const X11Tools& x11)
{
    const X11Tools::ScreenImage screen = x11.captureScreen();
    int lit = 0;
    for (std::size_t i = 0; i + 2 < screen.rgb.size(); i += 3)
        lit += (screen.rgb[i] | screen.rgb[i + 1] | screen.rgb[i + 2]) != 0 ? 1 : 0;
    return lit;
}

// F2 through the four modes, the title showing each, then Escape. With `looking`, the screen must show the
// game in every mode: an implementation can draw right and still present nothing in the window.
void playThroughTheModes(GameProcess& game, bool looking)
{
    // Walls, floor and the hero fill most of the window.
    constexpr int ShownPixels = 1024 * 600 / 3;
    ASSERT_FALSE(game.waitForGameWindow().empty()) << joined(game.lines());
    ASSERT_TRUE(game.waitForPasses(3));
    EXPECT_NE(game.title().find("(F2)RenderMode: DisplayLists"), std::string::npos) << game.title();
    if (looking) {
        EXPECT_GT(litPixelsOnScreen(game.x11()), ShownPixels) << "the window shows nothing in DisplayLists";
    }
    for (const std::string mode : {"Immediate", "DrawArrays", "DrawArraysAndVBO", "DisplayLists"}) {
        game.press("F2");
        // The line of the last mode is the first line that names it; each of the others comes once.
        ASSERT_TRUE(game.process().waitForLineWhere(
            [&](const std::string& line) { return line == "RenderMode: " + mode; }, 20s))
            << mode << "\n" << joined(game.lines());
        ASSERT_TRUE(game.waitForPasses(3));
        EXPECT_NE(game.title().find("(F2)RenderMode: " + mode + " "), std::string::npos) << game.title();
        if (looking) {
            EXPECT_GT(litPixelsOnScreen(game.x11()), ShownPixels) << "the window shows nothing in " << mode;
        }
    }
    game.press("Escape");
    EXPECT_EQ(game.waitForExit(), 0);
}

// The console is checked line by line against the Linux game's on the default implementation, given the
// same keys on the same display: start-up, the four modes and the shutdown lines.
TEST_F(Implementation, TheGameShowsEveryModeInItsTitleAndWindowAndQuitsOnEscape)
{
    GameProcess game(row->binFolder(), row->display(), row->command(ImplementationRow::Program::Game));
    ASSERT_NO_FATAL_FAILURE(playThroughTheModes(game, true));
    EXPECT_EQ(game.lastLines(ShutdownLines.size()), ShutdownLines) << joined(game.lines());
    std::vector<std::string> console = game.lines();
    for (std::string& line : console) // the Windows build writes its data paths with backslashes
        std::replace(line.begin(), line.end(), '\\', '/');

    GameProcess reference(std::string(DUNMOR_STAGE_DIR) + "/bin", row->display(),
                          GameCommand{{DUNMOR_GAME_BINARY}, sanitizerEnvironment()});
    ASSERT_NO_FATAL_FAILURE(playThroughTheModes(reference, false));
    EXPECT_EQ(console, reference.lines());
}

// The bench's comparison of the four modes and the reference paths, which draws the same frames in each and
// compares them pixel by pixel with mode 1's: on the camera walk of castle level 1, and on real frames of
// the shipped demo with every replay checked like the recording. The bench runs on Linux only.
class ImplementationBench : public Implementation {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Implementation::SetUp());
        ASSERT_FALSE(row->onWine()) << "the bench is not built for Windows";
    }

    // Runs dunmor-bench on the row's display with the implementation's environment, its files in `folder`;
    // its status and its lines.
    ImplementationRow::Outcome bench(std::vector<std::string> arguments) const
    {
        arguments.insert(arguments.begin(), DUNMOR_BENCH_BINARY);
        arguments.insert(arguments.end(), {"--out", folder.path()});
        Subprocess::Options options;
        options.extraEnv = row->display().environment();
        const std::vector<std::string> env = row->linuxEnvironment();
        options.extraEnv.insert(options.extraEnv.end(), env.begin(), env.end());
        Subprocess process(arguments, options);
        ImplementationRow::Outcome outcome;
        outcome.status = process.waitForExit(std::chrono::minutes(15));
        outcome.lines = process.lines();
        return outcome;
    }

    // The bench names the renderer it drew with: "Renderer: <renderer>; OpenGL <version> (<vendor>)".
    testing::AssertionResult drewOnTheImplementation(const ImplementationRow::Outcome& outcome) const
    {
        const std::string label = "Renderer: ";
        for (const std::string& line : outcome.lines)
            if (line.rfind(label, 0) == 0)
                return row->checkRenderer(line.substr(label.size(), line.find("; OpenGL ") - label.size()));
        return testing::AssertionFailure() << "the bench named no renderer\n" << joined(outcome.lines);
    }

    // The report's validation line of the one level or demo.
    static std::string validationLine(const ImplementationRow::Outcome& outcome)
    {
        for (const std::string& line : outcome.lines)
            if (line.rfind("  validation: ", 0) == 0)
                return line;
        return "";
    }

    TempDir folder;
};

TEST_F(ImplementationBench, TheFourModesDrawTheSamePixelsAlongTheCastleWalk)
{
    const ImplementationRow::Outcome outcome = bench({"--level", "1", "--validate-frames", "4", "--validate-only"});
    EXPECT_TRUE(drewOnTheImplementation(outcome));
    EXPECT_EQ(outcome.status, 0) << joined(outcome.lines);
    EXPECT_NE(validationLine(outcome).find("modes 1-4 and ref Indexed drew identical pixels in 8 frames"),
              std::string::npos)
        << validationLine(outcome);
}

// Where the implementation rounds mirrored figures alike in every mode (mirrorPixels 0), the frames must be
// the same bits; llvmpipe's own rounding is allowed its count, and the stretch compared must show it, so
// that the others are held to the same bits on a frame that could differ.
TEST_F(ImplementationBench, TheFourModesDrawTheSameFramesOfTheShippedDemo)
{
    const bool slow = implementation().shortRuns;
    std::vector<std::string> arguments{"--demo", ShippedDemo, "--passes",
                                       std::to_string(slow ? ShortComparison : FirstMirrorPass), "--validate-frames",
                                       "2", "--culling", "on", "--mirror-tolerance",
                                       std::to_string(implementation().mirrorPixels), "--validate-only"};
    if (slow)
        arguments.insert(arguments.end(), {"--modes", "1,2,3,4"});
    const ImplementationRow::Outcome outcome = bench(arguments);
    EXPECT_TRUE(drewOnTheImplementation(outcome));
    EXPECT_EQ(outcome.status, 0) << joined(outcome.lines);
    const std::string validation = validationLine(outcome);
    if (implementation().mirrorPixels == 0) {
        EXPECT_NE(validation.find("modes 1-4"), std::string::npos) << validation;
        EXPECT_NE(validation.find(" drew identical pixels in 2 frames"), std::string::npos) << validation;
    } else {
        EXPECT_NE(validation.find("2 DrawArrays: 1 of 2 frames differ from mode 1"), std::string::npos) << validation;
    }
}

// Where the result file of the measuring run is kept: DUNMOR_IMPL_RESULTS/<row>/results.json for the
// comparison of implementations that follows (impl.compare), or in the test's own folder.
std::string keptResultFile(const std::string& row, const TempDir& folder)
{
    const char* kept = std::getenv("DUNMOR_IMPL_RESULTS");
    if (kept == nullptr || *kept == '\0')
        return folder.file("results.json");
    const std::filesystem::path file = std::filesystem::path(kept) / row / "results.json";
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::remove(file);
    return file.string();
}

// A short measuring run of the game's modes and the indexed reference path on the castle walk: every frame
// is timed until its drawing is read back, whatever the implementation's glFinish does, so the run's own
// checks of its figures hold here too; its result file names the implementation's renderer and has every
// frame's time, and the GPU time wherever the run found timer queries.
TEST_F(ImplementationBench, MeasuresTheModesWithTimingThatPassesItsOwnChecks)
{
    const std::string frames = implementation().shortRuns ? "5" : "20";
    const std::string file = keptResultFile(implementation().name, folder);
    const ImplementationRow::Outcome outcome =
        bench({"--level", "1", "--modes", "1,2,3,4,indexed", "--culling", "on", "--scaling", "none", "--frames",
               frames, "--warmup", "2", "--no-validate", "--results", file});
    EXPECT_TRUE(drewOnTheImplementation(outcome));
    ASSERT_EQ(outcome.status, 0) << joined(outcome.lines);
    ResultFile results;
    ASSERT_EQ(ResultFile::read(file, results), "");
    EXPECT_TRUE(row->checkRenderer(results.context.renderer.renderer));
    EXPECT_TRUE(results.context.timingChecked);
    EXPECT_TRUE(results.context.timingTrusted) << joined(results.context.timingFailures);
    const bool gpuTimes = std::any_of(outcome.lines.begin(), outcome.lines.end(), [](const std::string& line) {
        return line.find("; GPU times from GL_TIME_ELAPSED queries;") != std::string::npos;
    });
    ASSERT_EQ(results.entries.size(), 5u);
    for (const ResultEntry& entry : results.entries) {
        EXPECT_EQ(entry.frameTimes.size(), std::stoul(frames)) << entry.pathLabel;
        EXPECT_EQ(entry.gpuMs.has_value(), gpuTimes) << entry.pathLabel;
    }
}

// The Windows build has no bench: its demo tool draws the shipped demo in each mode, with every pass checked,
// and saves the frames to compare, the first one with a pool's mirror among them.
class ImplementationWine : public Implementation {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Implementation::SetUp());
        ASSERT_TRUE(row->onWine()) << "the Linux build is compared by the bench";
    }
};

TEST_F(ImplementationWine, TheFourModesDrawTheSameFramesOfTheShippedDemo)
{
    TempDir pictures;
    const std::string passes = std::to_string(FirstMirrorPass);
    const std::string pictured = std::to_string(FirstMirrorPass / 2) + "," + passes;
    std::vector<Screenshot> inModeOne;
    for (const char* mode : {"1", "2", "3", "4"}) {
        const std::string folder = pictures.file(std::string("mode-") + mode);
        const ImplementationRow::Outcome replay = row->run(
            ImplementationRow::Program::DemoTool, {"timedemo", ShippedDemo, "--mode", mode, "--passes", passes,
                                                   "--pictures", folder, "--pictures-at", pictured});
        ASSERT_EQ(replay.status, 0) << "mode " << mode << "\n" << joined(replay.lines);
        for (std::size_t pass : {FirstMirrorPass / 2, FirstMirrorPass}) {
            char name[32];
            std::snprintf(name, sizeof name, "/pass-%05zu.tga", pass);
            Screenshot picture = readTgaPicture(folder + name);
            ASSERT_TRUE(picture.consistent()) << folder + name;
            if (inModeOne.size() < 2) {
                inModeOne.push_back(std::move(picture));
                continue;
            }
            const PictureDifference difference =
                PictureDifference::between(inModeOne[pass == FirstMirrorPass ? 1 : 0], picture, 0);
            EXPECT_LE(difference.changedPixels, implementation().mirrorPixels)
                << "mode " << mode << ", pass " << pass << ": " << difference.summary();
        }
    }
}

} // namespace
