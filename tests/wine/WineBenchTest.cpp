// dunmor-bench.exe of the zip under Wine, as a player runs it: unpacked into a folder of any name and
// started from a folder of the player's own beside bin, it writes its results there (its frames' pictures
// among them, as TGA files), in a file the Linux build reads and compares with its own, and it refuses what
// it cannot do in the Linux bench's words.
#include "pictures/PictureDifference.h"
#include "pictures/PngFile.h"
#include "results/ResultFile.h"
#include "support/TempDir.h"
#include "support/TgaPicture.h"
#include "wine/WineSession.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A short run with its validation and the pictures of mode 1's frames: a few seconds on llvmpipe.
const std::vector<std::string> ShortRun = {"--level",           "1", "--frames", "3", "--warmup", "1",
                                           "--culling",         "on", "--scaling", "none",
                                           "--validate-frames", "2", "--pictures"};
// Pixels a frame of the walk may differ between the two builds: the tolerance between render modes, as for
// the demo tool's frames (WineDemoTest).
constexpr int AllowedPixels = 500;

using Outcome = Subprocess::Finished;

// The Linux bench run to its end on the session's display, in `workDir`; standard error among its lines.
Outcome runLinuxBench(const std::string& workDir, const std::vector<std::string>& arguments)
{
    Subprocess::Options options;
    options.workDir = workDir;
    options.extraEnv = WineSession::get().display().environment();
    options.mergeStderr = true;
    std::vector<std::string> argv = {DUNMOR_BENCH_BINARY};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return Subprocess::runToEnd(argv, options, std::chrono::minutes(5));
}

bool hasLine(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The names in a folder.
std::set<std::string> namesIn(const fs::path& folder)
{
    std::set<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        names.insert(it->path().filename().u8string());
    return names;
}

// The zip unpacked into a folder of any name, the Windows bench's short run started from a folder of any
// name beside its bin, and the Linux bench's same run: made once and read by every test of the suite.
class WineBench : public testing::Test {
protected:
    struct Runs {
        TempDir parent;
        fs::path unpacked;
        fs::path started;     // where the Windows bench was started
        Outcome windows;
        TempDir linuxFolder;  // where the Linux bench was started
        Outcome linux;
    };

    static void SetUpTestSuite()
    {
        runs = std::make_unique<Runs>();
        runs->unpacked = unpackZip(runs->parent);
        runs->started = runs->unpacked / fs::u8path(std::string("L\xC3\xA4ufe ") + AnyFolderName);
        fs::create_directories(runs->started);
        runs->windows.lines = WineSession::get().prefix().run(runs->started.string(), "..\\bin\\dunmor-bench.exe",
                                                              ShortRun, &runs->windows.status);
        runs->linux = runLinuxBench(runs->linuxFolder.path(), ShortRun);
    }

    static void TearDownTestSuite() { runs.reset(); }

    static fs::path windowsResults() { return runs->started / "bench-results"; }
    static fs::path linuxResults() { return fs::path(runs->linuxFolder.path()) / "bench-results"; }

    static std::unique_ptr<Runs> runs;
};

std::unique_ptr<WineBench::Runs> WineBench::runs;

TEST_F(WineBench, WritesItsResultsIntoTheFolderItWasStartedFromAndNothingBesideTheProgram)
{
    ASSERT_EQ(runs->windows.status, 0) << joined(runs->windows.lines);
    EXPECT_TRUE(hasLine(runs->windows.lines, "Results: " + windowsPathOf(windowsResults() / "results.json")))
        << joined(runs->windows.lines);
    // Its progress goes to a pipe here: a line per step, no bar.
    EXPECT_TRUE(hasLine(runs->windows.lines, "dunmor-bench: CastleLevel1: loading")) << joined(runs->windows.lines);
    for (const std::string& line : runs->windows.lines)
        EXPECT_EQ(line.find("[#"), std::string::npos) << line;
    EXPECT_EQ(namesIn(windowsResults()),
              (std::set<std::string>{"results.json", "results.md", "frames.csv", "chart-CastleLevel1.svg",
                                     "frame-CastleLevel1-culled-0.tga", "frame-CastleLevel1-culled-1.tga"}));
    EXPECT_EQ(namesIn(runs->unpacked / "bin"),
              (std::set<std::string>{"dunmor.exe", "dunmor-demo.exe", "dunmor-bench.exe"}));
    EXPECT_FALSE(fs::exists(runs->unpacked / "bench-results"));
}

// The file the Windows build wrote, read by the Linux build's reader: every configuration of the run, each
// path checked against mode 1's pictures.
TEST_F(WineBench, ItsResultFileNamesWindowsAndTheRendererAndHoldsEveryPath)
{
    ResultFile results;
    ASSERT_EQ(ResultFile::read((windowsResults() / "results.json").u8string(), results), "");
    EXPECT_EQ(results.context.program, "dunmor-bench");
    EXPECT_EQ(results.context.system.system, "Windows");
    EXPECT_NE(results.context.system.release, "");
    EXPECT_EQ(results.context.display, "the system's desktop");
    EXPECT_EQ(results.context.renderer.renderer.rfind("llvmpipe (LLVM ", 0), 0u) << results.context.renderer.renderer;
    EXPECT_TRUE(results.context.renderer.softwareRasterizer);
    EXPECT_FALSE(results.context.standardRun);
    // The Windows build's frame timer: its checks hold, and timer queries through WGL time every frame.
    EXPECT_TRUE(results.context.timingChecked && results.context.timingTrusted);
    std::set<std::string> paths;
    for (const ResultEntry& entry : results.entries) {
        paths.insert(entry.path);
        EXPECT_EQ(entry.workload, "CastleLevel1");
        EXPECT_EQ(entry.kind, "walk");
        EXPECT_TRUE(entry.culling);
        EXPECT_EQ(entry.frameTimes.size(), 3u) << entry.path;
        EXPECT_TRUE(entry.gpuMs.has_value()) << entry.path;
        EXPECT_EQ(entry.validation, entry.path == "1" ? "reference" : entry.path == "5" ? "not compared" : "passed")
            << entry.path << ": " << entry.validationDetail;
    }
    EXPECT_EQ(paths, (std::set<std::string>{"1", "2", "3", "4", "5", "indexed", "shader"}));
}

// The pictures of mode 1's frames are TGA files in the folder of any name, and show the Linux bench's frames.
TEST_F(WineBench, ItsPicturesShowTheFramesOfTheLinuxBench)
{
    ASSERT_EQ(runs->linux.status, 0) << joined(runs->linux.lines);
    for (const char* frame : {"frame-CastleLevel1-culled-0", "frame-CastleLevel1-culled-1"}) {
        const Screenshot windows = readTgaPicture((windowsResults() / (std::string(frame) + ".tga")).string());
        ASSERT_TRUE(windows.consistent()) << frame;
        const std::optional<Screenshot> linux = PngFile((linuxResults() / (std::string(frame) + ".png")).string()).read();
        ASSERT_TRUE(linux.has_value()) << frame;
        const PictureDifference difference = PictureDifference::between(*linux, windows, 0);
        EXPECT_TRUE(difference.sameSize) << frame;
        EXPECT_LE(difference.changedPixels, AllowedPixels) << frame << ": " << difference.summary();
    }
}

// compare on each system takes the other's file beside its own: every configuration is in both.
TEST_F(WineBench, CompareTakesTheWindowsFileAndTheLinuxFileOnBothSystems)
{
    ASSERT_EQ(runs->windows.status, 0) << joined(runs->windows.lines);
    ASSERT_EQ(runs->linux.status, 0) << joined(runs->linux.lines);
    const std::string linuxFile = (linuxResults() / "results.json").u8string();
    int status = -1;
    const std::vector<std::string> onWindows = WineSession::get().prefix().run(
        runs->started.string(), "..\\bin\\dunmor-bench.exe",
        {"compare", "bench-results\\results.json", windowsPathOf(linuxFile)}, &status);
    EXPECT_EQ(status, 0) << joined(onWindows);
    EXPECT_TRUE(hasLine(onWindows, "Written to " + windowsPathOf(windowsResults()) + ": comparison.md comparison.svg"))
        << joined(onWindows);
    EXPECT_TRUE(fs::is_regular_file(windowsResults() / "comparison.md"));
    EXPECT_TRUE(fs::is_regular_file(windowsResults() / "comparison.svg"));

    TempDir compared;
    const Outcome onLinux = runLinuxBench(
        compared.path(), {"compare", linuxFile, (windowsResults() / "results.json").u8string(), "--out", "."});
    EXPECT_EQ(onLinux.status, 0) << joined(onLinux.lines);
    EXPECT_TRUE(fs::is_regular_file(compared.file("comparison.md")));
    // Every configuration is common to both files: nothing is named as missing from one.
    for (const std::vector<std::string>* lines : {&onWindows, &onLinux.lines}) {
        for (const std::string& line : *lines)
            EXPECT_EQ(line.find(": only in "), std::string::npos) << line;
        EXPECT_NE(std::find_if(lines->begin(), lines->end(),
                               [](const std::string& line) { return line.rfind("B  ", 0) == 0; }),
                  lines->end())
            << joined(*lines);
    }
}

struct Refusal {
    const char* name;
    std::vector<std::string> arguments;
};

void PrintTo(const Refusal& refusal, std::ostream* out)
{
    *out << refusal.name;
}

class WineBenchRefusal : public testing::TestWithParam<Refusal> {};

// A bad command line gets the Linux bench's line and synopsis, whose --xvfb the Windows build does not offer.
TEST_P(WineBenchRefusal, GivesTheLinuxBenchsLinesWithoutItsXvfb)
{
    int status = -1;
    const std::vector<std::string> lines =
        WineSession::get().prefix().run(windowsStageBin(), "dunmor-bench.exe", GetParam().arguments, &status);
    EXPECT_EQ(status, 2);
    TempDir folder;
    Outcome onLinux = runLinuxBench(folder.path(), GetParam().arguments);
    EXPECT_EQ(onLinux.status, 2);
    for (std::string& line : onLinux.lines) {
        const std::size_t at = line.find(" [--xvfb]");
        if (at != std::string::npos)
            line.erase(at, 9);
    }
    EXPECT_EQ(lines, onLinux.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, WineBenchRefusal,
    testing::Values(Refusal{"BadValue", {"--frames", "0"}}, Refusal{"CompareWithOneFile", {"compare", "results.json"}}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// --xvfb is read only to be refused in one line (there is no X display on Windows) before anything is drawn,
// and the help does not offer it.
TEST(WineBenchOptions, XvfbIsRefusedInOneLineAndNotOffered)
{
    int status = -1;
    const WinePrefix& wine = WineSession::get().prefix();
    const std::vector<std::string> refused = wine.run(windowsStageBin(), "dunmor-bench.exe", {"--xvfb"}, &status);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(refused, std::vector<std::string>{"dunmor-bench: --xvfb starts a private X display, which only the "
                                                "Linux build has; on Windows the bench draws in a window of its own "
                                                "on the desktop"});
    const std::vector<std::string> help = wine.run(windowsStageBin(), "dunmor-bench.exe", {"--help"}, &status);
    EXPECT_EQ(status, 0);
    ASSERT_FALSE(help.empty());
    EXPECT_EQ(help[0].rfind("usage: dunmor-bench [--level FILE|N]... ", 0), 0u) << help[0];
    EXPECT_TRUE(std::none_of(help.begin(), help.end(),
                             [](const std::string& line) { return line.find("xvfb") != std::string::npos; }))
        << joined(help);
    EXPECT_TRUE(std::any_of(help.begin(), help.end(), [](const std::string& line) {
        return line.find("save the compared frames of mode 1 as TGA files") != std::string::npos;
    })) << joined(help);
}

} // namespace
