#include "demo/DemoFile.h"
#include "pictures/PngFile.h"
#include "results/ResultFile.h"
#include "processes/Subprocess.h"
#include "processes/VirtualDisplay.h"
#include "support/FileText.h"
#include "support/GamePictures.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"
#include "support/TimedemoLine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>

namespace {

const std::string ShippedDemo = std::string(DUNMOR_SOURCE_DIR) + "/data/Demos/castles.dmo";

// What the tool writes on standard output is all its own; on standard error it writes only refusals, before
// any window opens, but there a GL driver may add lines of its own once one has (zink says what it thinks of
// the runtime folder, for one). So `errors` is checked only in runs that are refused before drawing.
struct ToolRun {
    int status = -1;
    std::vector<std::string> lines;  // standard output
    std::vector<std::string> errors; // standard error
};

// dunmor-demo run from `folder` (the staged bin folder, as a person runs it there), on a virtual display of
// its own unless `extraEnv` names another DISPLAY.
ToolRun runDemoTool(const std::vector<std::string>& arguments,
                    const std::string& folder = std::string(DUNMOR_STAGE_DIR) + "/bin",
                    const std::vector<std::string>& extraEnv = {})
{
    VirtualDisplay display;
    Subprocess::Options options;
    options.workDir = folder;
    options.extraEnv = extraEnv;
    if (std::none_of(extraEnv.begin(), extraEnv.end(), [](const std::string& e) { return e.rfind("DISPLAY=", 0) == 0; }))
        options.extraEnv.push_back(display.environment().front());
    options.collectStderr = true;
    for (const std::string& entry : sanitizerEnvironment())
        options.extraEnv.push_back(entry);
    std::vector<std::string> argv{DUNMOR_DEMO_BINARY};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    Subprocess tool(argv, options);
    ToolRun run;
    run.status = tool.waitForExit(std::chrono::minutes(10));
    run.lines = tool.lines();
    run.errors = tool.errorLines();
    // Kept apart, but shown: a sanitizer's report goes there too.
    for (const std::string& line : run.errors)
        std::cerr << "dunmor-demo (standard error): " << line << "\n";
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
    EXPECT_TRUE(std::regex_match(run.lines[0], TimedemoLine::held(150))) << run.lines[0];
}

// The one line, and a result file with every pass: the summary's figures are the file's.
TEST(DemoTool, WritesEveryPassOfATimedReplayIntoAResultFile)
{
    TempDir dir;
    const std::string path = dir.file("timedemo.json");
    const ToolRun run = runDemoTool({"timedemo", ShippedDemo, "--passes", "150", "--culling", "off", "--results", path});
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 1u);
    ResultFile file;
    ASSERT_EQ(ResultFile::read(path, file), "");
    const RunContext& c = file.context;
    EXPECT_EQ(c.program, "dunmor-demo timedemo");
    EXPECT_EQ(c.commandLine.back(), path);
    EXPECT_TRUE(c.buffersSwapped);
    EXPECT_EQ(c.swapIntervalAsked, 0);
    EXPECT_FALSE(c.cappedByDisplay);
    EXPECT_EQ(c.windowWidth, 1024);
    EXPECT_NE(c.renderer.renderer, "");
    ASSERT_EQ(file.entries.size(), 1u);
    const ResultEntry& e = file.entries.front();
    EXPECT_EQ(e.workload, "castles");
    EXPECT_EQ(e.kind, "timedemo");
    EXPECT_EQ(e.pathLabel, "4 DisplayLists") << "the game's mode, which the demo never changes";
    EXPECT_FALSE(e.culling);
    EXPECT_EQ(e.validation, "passed");
    EXPECT_EQ(e.frameTimes.size(), 150u);
    EXPECT_GT(e.trianglesPerFrame, 0.0);
    char figures[128];
    std::snprintf(figures, sizeof figures, "(median %.1f ms, p95 %.1f ms), 1 %% low %.1f fps, 0.1 %% low %.1f fps",
                  e.frameMs.median, e.frameMs.p95, e.frameMs.low1PercentFps, e.frameMs.low01PercentFps);
    EXPECT_NE(run.lines[0].find(figures), std::string::npos) << run.lines[0] << "\n" << figures;
    // The implementation's own time of every pass but the first, which runs no query, and the CPU time: the
    // line's means are the file's. The checks held, and the file says so.
    ASSERT_TRUE(e.gpuMs.has_value()) << "llvmpipe offers timer queries";
    EXPECT_EQ(e.gpuMs->frames, 149u);
    ASSERT_EQ(e.gpuFrameTimes.size(), 150u);
    EXPECT_LT(e.gpuFrameTimes[0], 0.0);
    EXPECT_GT(e.gpuFrameTimes[1], 0.0);
    EXPECT_GT(e.cpuMsPerFrame, 0.0);
    std::snprintf(figures, sizeof figures, "; GPU %.1f ms and CPU %.1f ms a frame on average", e.gpuMs->mean,
                  e.cpuMsPerFrame);
    EXPECT_NE(run.lines[0].find(figures), std::string::npos) << run.lines[0] << "\n" << figures;
    EXPECT_TRUE(c.timingChecked);
    EXPECT_TRUE(c.timingTrusted);
    EXPECT_TRUE(std::regex_match(run.lines[0], TimedemoLine::held(150))) << run.lines[0];
    const std::string software = "; software rasterizer: says nothing of a graphics card";
    EXPECT_EQ(run.lines[0].find(software) != std::string::npos, c.renderer.softwareRasterizer) << run.lines[0];
}

// A driver that holds every swap to a 30 Hz display, stood in for through the tool's test seam: the line
// and the file say the frames were capped. The stand-in is the frame timer's clock, so every pass ends on a
// whole number of intervals however busy the machine is: one, or more for a pass that took longer than one
// (a sanitized build on a busy machine).
TEST(DemoTool, SaysWhenTheDisplaysRefreshHeldTheFrames)
{
    TempDir dir;
    const std::string path = dir.file("capped.json");
    const ToolRun run = runDemoTool({"timedemo", ShippedDemo, "--passes", "60", "--results", path},
                                    std::string(DUNMOR_STAGE_DIR) + "/bin", {"DUNMOR_TEST_REFRESH_HZ=30"});
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 1u);
    const std::string ending = "; capped at 30 Hz by the display; timing checks hold";
    ASSERT_GT(run.lines[0].size(), ending.size());
    EXPECT_EQ(run.lines[0].substr(run.lines[0].size() - ending.size()), ending) << run.lines[0];
    ResultFile file;
    ASSERT_EQ(ResultFile::read(path, file), "");
    EXPECT_TRUE(file.context.cappedByDisplay);
    EXPECT_EQ(file.context.refreshHz, 30.0);
    EXPECT_TRUE(file.entries.at(0).cappedByDisplay);
    ASSERT_EQ(file.entries.at(0).frameTimes.size(), 60u);
    for (double ms : file.entries.at(0).frameTimes) {
        const double intervals = ms / (1000.0 / 30.0);
        EXPECT_GE(intervals, 1.0 - 1e-5) << ms << " ms";
        EXPECT_NEAR(intervals, std::round(intervals), 1e-5) << ms << " ms, written to four decimals";
    }
}

TEST(DemoTool, AResultFileThatCannotBeWrittenIsRefusedBeforeTheReplay)
{
    TempDir dir;
    const std::string path = dir.file("no/such/folder/timedemo.json");
    const ToolRun run = runDemoTool({"timedemo", ShippedDemo, "--results", path});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.lines.empty());
    EXPECT_EQ(run.errors, std::vector<std::string>{"dunmor-demo: " + path + ": cannot be written: No such file or directory"});
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 0);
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
    EXPECT_TRUE(std::regex_match(run.lines[1], TimedemoLine::held(1996))) << "the timing stays the last line: " << run.lines[1];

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

// Videos are short replays: a few hundred passes in the plain build, fewer under the sanitizers.
constexpr std::size_t VideoPasses = DUNMOR_SHORT_RUNS ? 90 : 300;

struct VideoCase {
    const char* name;
    const char* verb;
    const char* file;
    const char* codec;   // as ffprobe names it
    bool ownDisplay;     // run without a display: the tool starts its own
};

void PrintTo(const VideoCase& c, std::ostream* out)
{
    *out << c.name;
}

// What ffprobe finds in a video: the frames it decodes, the duration, the picture size and the codec.
std::map<std::string, std::string> probeVideo(const std::string& path)
{
    int status = -1;
    const std::string out = Subprocess::run({"ffprobe", "-v", "error", "-select_streams", "v:0", "-count_frames",
                                             "-show_entries", "stream=codec_name,width,height,nb_read_frames",
                                             "-show_entries", "format=duration", "-of",
                                             "default=noprint_wrappers=1", path},
                                            {}, &status);
    std::map<std::string, std::string> found;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (line.find('=') != std::string::npos)
            found[line.substr(0, line.find('='))] = line.substr(line.find('=') + 1);
    found["status"] = std::to_string(status);
    return found;
}

// Video frame `index` (from 0) decoded to RGB, rows top to bottom.
std::string decodedFrame(const std::string& path, std::size_t index)
{
    return Subprocess::runBinary({"ffmpeg", "-v", "error", "-i", path, "-vf",
                                  "select=eq(n\\," + std::to_string(index) + ")", "-fps_mode", "passthrough",
                                  "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "rgb24", "pipe:1"});
}

// The mean difference of every colour channel of every pixel, 0 to 255, between a decoded frame and a
// picture the replay saved (whose rows run bottom to top).
double meanDifference(const std::string& rgb, const Screenshot& picture)
{
    const auto width = static_cast<std::size_t>(picture.width);
    const auto height = static_cast<std::size_t>(picture.height);
    double sum = 0.0;
    for (std::size_t y = 0; y < height; ++y)
        for (std::size_t x = 0; x < width; ++x)
            for (std::size_t c = 0; c < 3; ++c)
                sum += std::abs(static_cast<int>(static_cast<unsigned char>(rgb[(y * width + x) * 3 + c])) -
                                static_cast<int>(picture.rgba[((height - 1 - y) * width + x) * 4 + c]));
    return sum / static_cast<double>(width * height * 3);
}

Screenshot savedPicture(const std::string& folder, std::size_t pass)
{
    char name[32];
    std::snprintf(name, sizeof name, "pass-%05zu.png", pass);
    PngFile png(folder + "/" + name);
    const std::optional<Screenshot> picture = png.read();
    EXPECT_TRUE(picture) << png.error();
    return picture.value_or(Screenshot{});
}

class DemoToolVideo : public testing::TestWithParam<VideoCase> {};

// The shipped demo was recorded at one pass every 1/30 s, the video's rate: one video frame per pass. The
// codecs lose a little of every frame, mostly in the fine texture of the floor: the frame of pass 150 came
// out 3.1 (VP9) and 3.4 (H.264) levels from the picture the replay saved of it, on average over every channel
// of every pixel, and MeanLoss leaves room for other versions of the encoders. The frame of a pass a third as
// far into the replay is about 19.5 off (the camera has moved), so a frame shown at the wrong pass, upside
// down or in the wrong colours fails.
TEST_P(DemoToolVideo, HoldsAFrameForEveryRecordedPassAtThirtyASecond)
{
    constexpr double MeanLoss = 6.0;
    const VideoCase& c = GetParam();
    DemoFile demo;
    ASSERT_EQ(DemoFile::read(ShippedDemo, demo), "");
    for (std::size_t pass = 1; pass < VideoPasses; ++pass)
        ASSERT_NEAR(demo.passes[pass].clock - demo.passes[pass - 1].clock, 1.0 / 30, 1e-9) << "pass " << pass + 1;

    TempDir dir;
    const std::string video = dir.file(c.file);
    const std::string pictures = dir.file("pictures");
    const std::size_t sample = VideoPasses / 2;
    const std::size_t earlier = sample / 3;
    std::vector<std::string> arguments{c.verb, ShippedDemo, "--passes", std::to_string(VideoPasses), "--video", video};
    const bool timed = std::string(c.verb) == "timedemo";
    if (timed)
        arguments.insert(arguments.end(), {"--pictures", pictures, "--pictures-at",
                                           std::to_string(earlier) + "," + std::to_string(sample)});
    const ToolRun run =
        runDemoTool(arguments, std::string(DUNMOR_STAGE_DIR) + "/bin",
                    c.ownDisplay ? std::vector<std::string>{"DISPLAY="} : std::vector<std::string>{});
    ASSERT_EQ(run.status, 0) << (run.lines.empty() ? "" : run.lines.back());
    char seconds[16];
    std::snprintf(seconds, sizeof seconds, "%.1f", static_cast<double>(VideoPasses) / 30);
    const std::string said = std::to_string(VideoPasses) + " video frames (" + seconds + " s at 30 a second) in " + video;
    EXPECT_EQ(std::count(run.lines.begin(), run.lines.end(), said), 1) << "no line " << said;
    if (timed) {
        EXPECT_EQ(run.lines.back().rfind(std::to_string(VideoPasses) + " frames ", 0), 0u) << "the timing stays last";
    }

    const std::map<std::string, std::string> probe = probeVideo(video);
    ASSERT_EQ(probe.at("status"), "0");
    EXPECT_EQ(probe.at("codec_name"), c.codec);
    EXPECT_EQ(probe.at("width"), "1024");
    EXPECT_EQ(probe.at("height"), "600");
    EXPECT_EQ(probe.at("nb_read_frames"), std::to_string(VideoPasses));
    EXPECT_NEAR(std::stod(probe.at("duration")), static_cast<double>(VideoPasses) / 30, 0.5 / 30);
    if (!timed)
        return;

    const std::string frame = decodedFrame(video, sample - 1);
    ASSERT_EQ(frame.size(), 1024u * 600u * 3u);
    const double right = meanDifference(frame, savedPicture(pictures, sample));
    const double wrong = meanDifference(frame, savedPicture(pictures, earlier));
    EXPECT_LE(right, MeanLoss) << "frame of pass " << sample;
    EXPECT_GT(wrong, 2 * MeanLoss) << "the frame of pass " << earlier << " looks like that of pass " << sample;
}

INSTANTIATE_TEST_SUITE_P(
    Videos, DemoToolVideo,
    testing::Values(VideoCase{"TimedWebm", "timedemo", "replay.webm", "vp9", false},
                    VideoCase{"TimedMp4", "timedemo", "replay.mp4", "h264", false},
                    VideoCase{"PlayedWithoutADisplay", "play", "replay.MP4", "h264", true}),
    [](const testing::TestParamInfo<VideoCase>& info) { return std::string(info.param.name); });

// No ffmpeg: one line naming the package and status 2, before any window opens or any file is written.
TEST(DemoTool, WithoutFfmpegAVideoIsRefusedInOneLineNamingThePackage)
{
    TempDir dir;
    std::filesystem::create_directories(dir.file("empty"));
    const std::string video = dir.file("replay.webm");
    for (const char* verb : {"play", "timedemo"}) {
        const ToolRun run = runDemoTool({verb, ShippedDemo, "--video", video}, std::string(DUNMOR_STAGE_DIR) + "/bin",
                                        {"PATH=" + dir.file("empty")});
        EXPECT_EQ(run.status, 2) << verb;
        EXPECT_EQ(run.errors, std::vector<std::string>{"dunmor-demo: --video needs the ffmpeg command, which is not "
                                                       "installed: install the Debian package ffmpeg (apt-get install "
                                                       "ffmpeg)"})
            << verb;
        EXPECT_EQ(run.lines, std::vector<std::string>{}) << verb;
        EXPECT_FALSE(std::filesystem::exists(video)) << verb;
    }
}

// A folder that is not there is refused before playing; an ffmpeg that fails (here a stand-in that reads a
// little, complains and exits) is reported with its status and its last line, and the tool is not ended by
// writing into the pipe it left.
TEST(DemoTool, AVideoThatCannotBeWrittenFailsInOneLine)
{
    TempDir dir;
    dir.write("bin/ffmpeg", std::string("#!/bin/sh\n/usr/bin/head -c 1000 >/dev/null\necho 'No space left on device' >&2\n"
                                        "exit 1\n"));
    std::filesystem::permissions(dir.file("bin/ffmpeg"), std::filesystem::perms::owner_all);
    const std::string stage = std::string(DUNMOR_STAGE_DIR) + "/bin";

    const std::string nowhere = dir.file("no/such/folder/replay.webm");
    const ToolRun refused = runDemoTool({"timedemo", ShippedDemo, "--video", nowhere});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.lines, std::vector<std::string>{nowhere + ": cannot be written (no such folder)"});

    const std::string video = dir.file("replay.mp4");
    const ToolRun failed = runDemoTool({"timedemo", ShippedDemo, "--passes", "30", "--video", video}, stage,
                                       {"PATH=" + dir.file("bin") + ":/usr/bin:/bin"});
    EXPECT_EQ(failed.status, 1);
    ASSERT_EQ(failed.lines.size(), 2u);
    EXPECT_EQ(failed.lines[0], video + ": ffmpeg failed (exit status 1): No space left on device");
    EXPECT_EQ(failed.lines[1].rfind("30 frames ", 0), 0u) << failed.lines[1];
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
        EXPECT_EQ(run.errors, std::vector<std::string>{path + ": " + GetParam().reason}) << verb;
        EXPECT_EQ(run.lines, std::vector<std::string>{}) << verb;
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
          {"timedemo", ShippedDemo, "--frame-hashes"}, {"record", "x.dmo", "--video", "x.webm"},
          {"play", ShippedDemo, "--video"}, {"timedemo", ShippedDemo, "--video", "replay.avi"},
          {"play", ShippedDemo, "--video", "webm"}, {"play", ShippedDemo, "--results", "r.json"},
          {"timedemo", ShippedDemo, "--results"}, {"record", "x.dmo", "--results", "r.json"}}) {
        const ToolRun run = runDemoTool(arguments);
        EXPECT_EQ(run.status, 2) << testing::PrintToString(arguments);
        ASSERT_EQ(run.errors.size(), 4u) << "one line, then the synopsis of each verb";
        EXPECT_EQ(run.errors[0].rfind("dunmor-demo: ", 0), 0u) << run.errors[0];
        EXPECT_EQ(run.errors[1].rfind("usage: dunmor-demo record FILE", 0), 0u);
        EXPECT_EQ(run.errors[3].rfind("       dunmor-demo timedemo FILE", 0), 0u);
        EXPECT_EQ(run.lines, std::vector<std::string>{});
    }
}

// The argument after the verb is the demo file even when it starts with a dash, and options still follow it.
TEST(DemoTool, TakesTheArgumentAfterTheVerbForTheFileWhateverItLooksLike)
{
    TempDir dir;
    for (const std::string verb : {"play", "timedemo"}) {
        const ToolRun run = runDemoTool({verb, "-missing.dmo", "--passes", "5"}, dir.path());
        EXPECT_EQ(run.status, 2) << verb;
        EXPECT_EQ(run.errors, std::vector<std::string>{"-missing.dmo: cannot be read"}) << verb;
        EXPECT_EQ(run.lines, std::vector<std::string>{}) << verb;
    }
}

// The help of each verb is generated from its options; the manual page and the page on playing name every
// one of them.
TEST(DemoTool, TheHelpOfEachVerbNamesOptionsThatTheManualPageAndTheDocsShow)
{
    const std::string manual = fileText(std::string(DUNMOR_SOURCE_DIR) + "/packaging/dunmor.6");
    const std::string playing = fileText(std::string(DUNMOR_SOURCE_DIR) + "/docs/playing.md");
    static const std::regex option("--[a-z-]+");
    std::size_t options = 0;
    for (const std::string verb : {"record", "play", "timedemo"}) {
        const ToolRun run = runDemoTool({verb, "--help"});
        EXPECT_EQ(run.status, 0) << verb;
        ASSERT_FALSE(run.lines.empty());
        const std::string& synopsis = run.lines[0];
        EXPECT_EQ(synopsis.rfind("usage: dunmor-demo " + verb + " FILE", 0), 0u) << synopsis;
        for (auto it = std::sregex_iterator(synopsis.begin(), synopsis.end(), option); it != std::sregex_iterator();
             ++it, ++options) {
            const std::string name = it->str();
            EXPECT_NE(manual.find(std::regex_replace(name, std::regex("-"), "\\-")), std::string::npos)
                << name << " of " << verb << " is not in packaging/dunmor.6";
            EXPECT_NE(playing.find(name), std::string::npos) << name << " of " << verb << " is not in docs/playing.md";
        }
    }
    EXPECT_EQ(options, 11u) << "the verbs' options in all";
}

} // namespace
