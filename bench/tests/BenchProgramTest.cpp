// The dunmor-bench program run as a user runs it: option errors, a missing level, and a short run whose
// CSV, chart and report are read back.

#include "BenchOptions.h"
#include "FrameCsv.h"
#include "BenchProcess.h"
#include "processes/Subprocess.h"
#include "results/ResultFile.h"
#include "support/FileText.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace {

using Result = BenchOutcome;

// Keeps empty fields, also at the end: "a,b," gives three. The number of fields of a CSV row can
// therefore be compared with the number of columns. An empty line gives no fields.
std::vector<std::string> split(const std::string& line, char separator)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, separator))
        fields.push_back(field);
    // getline reports no field after a final separator, so the empty last one is added by hand.
    if (!line.empty() && line.back() == separator)
        fields.emplace_back();
    return fields;
}

// A line of the output whose first blank-separated words are those of `words`.
bool hasRowStarting(const std::string& output, const std::string& words)
{
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream in(line);
        std::istringstream wanted(words);
        std::string word;
        std::string expected;
        bool same = true;
        // Compares word by word, so the padding of a table column does not matter, while whole
        // words still have to agree: "on 5" does not match "on 50". A line that runs out of words
        // before the wanted ones are used up does not match either.
        while (same && wanted >> expected)
            same = in >> word && word == expected;
        if (same)
            return true;
    }
    return false;
}

TEST(BenchProgram, BadOptionsPrintTheUsageLineAndExitWithStatusTwo)
{
    // One case for each way to be wrong: a value out of range, a path number that does not exist,
    // a missing value, a value of the wrong form, an unknown option and a flag given a value.
    const std::vector<std::vector<std::string>> cases{
        {"--frames", "0"}, {"--modes", "1,7"}, {"--culling"}, {"--size", "big"}, {"--turbo"}, {"--xvfb=yes"}};
    for (const auto& arguments : cases) {
        const Result r = runBench(arguments);
        EXPECT_EQ(r.status, 2) << arguments.front();
        // rfind with position 0 looks only at the start, so this asks that the output begin with
        // the tool's name.
        EXPECT_EQ(r.output.rfind("dunmor-bench: ", 0), 0u) << r.output;
        const std::size_t usage = r.output.find("\nusage: dunmor-bench [--level FILE|N]");
        EXPECT_NE(usage, std::string::npos) << r.output;
        // The first newline of the output must be the one in front of the synopsis, which limits
        // the error itself to one line.
        EXPECT_EQ(r.output.find('\n'), usage) << "one line before the synopsis: " << r.output;
        // The synopsis: a line for a run, one for the comparison.
        EXPECT_EQ(r.output.substr(usage + 1), benchUsage()) << r.output;
        EXPECT_NE(r.output.find("\n       dunmor-bench compare FILES [--out DIR]\n"), std::string::npos) << r.output;
    }
}

TEST(BenchProgram, AMissingLevelFileIsNamedBeforeAnythingIsDrawn)
{
    TempDir dir;
    const std::string missing = dir.file("NoSuchLevel.txt");
    // A path is reported as it was given. A bare number is first turned into the name of a castle
    // level, so 9 is reported as CastleLevel9.txt.
    for (const std::string& level : {missing, std::string("9")}) {
        const Result r = runBench({"--level", level, "--out", dir.file("out")});
        // The same status as for a bad option, because the run never started. A level that is
        // found but does not load gives status 1 in the next test.
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_NE(r.output.find("dunmor-bench: level file not found: "), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(level == "9" ? "CastleLevel9.txt" : missing), std::string::npos) << r.output;
    }
}

TEST(BenchProgram, ALevelTheGameRefusesFailsTheRunWithTheGamesConsoleLines)
{
    TempDir dir;
    dir.write("Broken.txt", "3 3 1\nM N wall\nMMM\nMSM\nMMM\n"); // no goal cell
    const Result r = runBench({"--xvfb", "--level", dir.file("Broken.txt"), "--out", dir.file("out")});
    // Status 1 and not 2: the options were right and the file was there, but the run itself
    // failed.
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("Broken (" + dir.file("Broken.txt") + "): FAILED TO LOAD"), std::string::npos) << r.output;
    // The game's own console lines are passed on, indented by four blanks under the line that
    // names the level.
    EXPECT_NE(r.output.find("    * Loading Level:"), std::string::npos) << r.output;
}

TEST(BenchProgram, HelpNamesEveryOptionAndSucceeds)
{
    const Result r = runBench({"--help"});
    EXPECT_EQ(r.status, 0);
    // The names are only searched for here; that each has a line of its own in the help is checked
    // in the tests of the options.
    for (const char* option : {"--level", "--frames", "--warmup", "--modes", "--culling", "--size", "--scaling",
                               "--out", "--seed", "--validate-only", "--xvfb"})
        EXPECT_NE(r.output.find(option), std::string::npos) << option;
}

// A floor no frame can reach fails the timing checks of every run: its results are still written, marked as
// not to be trusted (the result file with every failed check, and the summary says so), and it exits with
// status 1, as a failed validation does. The paths compared and the frame's anatomy, which writes no result
// file, alike.
TEST(BenchProgram, ARunWhoseTimingChecksFailWritesItsResultsMarkedAndExitsWithStatusOne)
{
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        std::vector<std::string> written; // the report first
        // Must occur in the report in this order. Lines that end in a measured time are cut off
        // before it, as the time differs from run to run.
        std::vector<std::string> reportLines;
        std::string terminalLine;
        std::vector<std::string> fileFailures; // the start of each of the result file's lines; none: no file
    } cases[] = {
        {"paths",
         {"--modes", "1,4", "--culling", "on", "--scaling", "none", "--no-validate"},
         {"results.md", "frames.csv", "chart-CastleLevel1.svg", "results.json"},
         {"**TIMING CHECKS FAILED: these figures are not to be trusted (see each timing line).**",
          "Timing: NOT TO BE TRUSTED:",
          "- CastleLevel1, 1 Immediate, culling on: 3 of 3 frames took less than three quarters of reading back one pixel "
          "(100000.0000 ms), the fastest ",
          "- CastleLevel1, 4 DisplayLists, culling on: 3 of 3 frames took less than three quarters of reading back one pixel "
          "(100000.0000 ms), the fastest "},
         "  timing:     NOT TO BE TRUSTED:",
         {"CastleLevel1, 1 Immediate, culling on: 3 of 3 frames took less than three quarters of reading back one pixel "
          "(100000.0000 ms), the fastest ",
          "CastleLevel1, 4 DisplayLists, culling on: 3 of 3 frames took less than three quarters of reading back one pixel "
          "(100000.0000 ms), the fastest "}},
        {"anatomy",
         {"--anatomy"},
         {"anatomy.md", "anatomy.csv", "chart-anatomy.svg"},
         {"Timing: NOT TO BE TRUSTED:",
          "- CastleLevel1, the whole frame drawn again: 3 of 3 frames took less than three quarters of reading back one pixel "
          "(100000.0000 ms), the fastest ",
          "- CastleLevel1, the passes as played: 3 of 3 frames took less than three quarters of reading back one pixel "
          "(100000.0000 ms), the fastest "},
         "  timing: NOT TO BE TRUSTED:",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // A floor of 100000 ms puts the limit of three quarters at 75000 ms. No frame of this
        // level takes that long, so 3 of 3 frames count as too fast.
        std::vector<std::string> arguments{"--xvfb", "--level", "1", "--frames", "3", "--warmup", "0",
                                           "--frame-floor", "100000", "--out", dir.path()};
        // The case's own options follow the shared ones. Both cases use the same level, the same
        // number of frames and the same floor.
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        // This run really draws, so it gets far more than the default of 30 seconds.
        const Result r = runBench(arguments, std::chrono::seconds(300));
        EXPECT_EQ(r.status, 1) << r.output;
        // With the newlines on both sides the text has to be a whole line, not a part of one.
        EXPECT_NE(r.output.find("\n" + c.terminalLine + "\n"), std::string::npos) << r.output;
        for (const std::string& name : c.written)
            EXPECT_FALSE(fileText(dir.file(name)).empty()) << name;
        const std::string report = fileText(dir.file(c.written.front()));
        std::size_t at = 0;
        for (const std::string& line : c.reportLines) {
            // Each search starts where the last line was found, which checks the order. Once a
            // line is missing, at stays npos and the later ones fail too, so the first failure is
            // the one to read.
            at = report.find(line, at);
            EXPECT_NE(at, std::string::npos) << "in order: " << line << "\n" << report;
        }
        // An empty list stands for a case that writes no result file. Its absence is asserted, and
        // there is nothing further to read.
        if (c.fileFailures.empty()) {
            EXPECT_FALSE(std::filesystem::exists(dir.file("results.json")));
            continue;
        }
        ResultFile file;
        // read returns an empty string on success and the error otherwise. It is an ASSERT because
        // the checks below use the contents.
        ASSERT_EQ(ResultFile::read(dir.file("results.json"), file), "");
        EXPECT_TRUE(file.context.timingChecked);
        EXPECT_FALSE(file.context.timingTrusted);
        // The sizes have to agree before the loop indexes both lists with the same counter.
        ASSERT_EQ(file.context.timingFailures.size(), c.fileFailures.size());
        for (std::size_t k = 0; k < c.fileFailures.size(); ++k)
            EXPECT_EQ(file.context.timingFailures[k].rfind(c.fileFailures[k], 0), 0u) << file.context.timingFailures[k];
        // Paths 1 and 4 with culling on and no scaling make two configurations.
        EXPECT_EQ(file.entries.size(), 2u) << "the figures are kept";
        // The summary quotes the first failure in full and goes on after a semicolon.
        EXPECT_NE(r.output.find("\n  The timing failed its own checks, so these figures are not to be trusted: " +
                                file.context.timingFailures.front() + "; "),
                  std::string::npos)
            << r.output;
    }
}

// One short run of every mode with both cullings and a scaling point, on a private display.
class ShortRun : public testing::Test {
protected:
    static constexpr int Frames = 3;
    static constexpr int Modes = 7; // 1 to 5, indexed and shader

    // Runs the bench once for the whole suite, and the tests only look at what it left behind.
    // Some tests add files to the folder, as compare does with its chart, but none may change
    // results.json or frames.csv, which the others read in whatever order they run.
    static void SetUpTestSuite()
    {
        folder = std::make_unique<TempDir>();
        // Seven paths with both cullings make 14 configurations, and the one scaling count above 0
        // adds 7 more, 21 in all.
        result = runBench({"--xvfb", "--level", "1", "--frames", std::to_string(Frames), "--warmup", "1", "--scaling",
                           "0,6", "--validate-frames", "2", "--out", folder->path()},
                          std::chrono::seconds(300));
    }
    // Ends the temporary folder together with the suite rather than at the exit of the test
    // program.
    static void TearDownTestSuite() { folder.reset(); }

    // Held by pointer so that the folder is made when the suite starts, and not when the test
    // program is loaded, even if none of these tests was chosen.
    static std::unique_ptr<TempDir> folder;
    static Result result;
};

std::unique_ptr<TempDir> ShortRun::folder;
Result ShortRun::result;

TEST_F(ShortRun, SucceedsAndPrintsTheMachineTheValidationAndATableRowPerConfiguration)
{
    // If the run failed, the checks below would only repeat it, so the test stops here and shows
    // the output.
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find("Renderer: "), std::string::npos);
    // Two validation frames for each of the two cullings make 4. The demo run further down has
    // culling on alone and reports 2.
    EXPECT_NE(result.output.find("validation: modes 1-4 and ref Indexed drew identical pixels in 4 frames"),
              std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("Memory per path"), std::string::npos) << result.output;
    EXPECT_TRUE(hasRowStarting(result.output, "ref Indexed - ")) << result.output;
    EXPECT_NE(result.output.find("model memory "), std::string::npos);
    EXPECT_NE(result.output.find("triangles/frame  median ms  p95 ms"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("vs immediate  of best  GPU ms  CPU ms  faults/frame"), std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("\nTiming:   every frame until one pixel is read back after glFinish ("),
              std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("; GPU times from GL_TIME_ELAPSED queries; checked: no frame under "),
              std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("\n  timing:     checks hold\n"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("TIMING CHECKS FAILED"), std::string::npos) << result.output;
    // Rows of both tables. In the first the monsters follow the culling, "on 5". In the scaling
    // table the extra monsters come first and then the total, so 6 stands before 5 + 6 = 11.
    for (const char* row : {"1 Immediate on 5", "5 GLCommands off 5", "4 DisplayLists 6 11", "ref Indexed on 5",
                            "ref Shader 6 11"})
        EXPECT_TRUE(hasRowStarting(result.output, row)) << row << "\n" << result.output;
}

TEST_F(ShortRun, CsvHasOneRowOfEveryColumnPerMeasuredFrame)
{
    const std::string text = fileText(folder->file("frames.csv"));
    std::istringstream in(text);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(split(line, ','), FrameCsv::columns());

    // (run, mode, culling, extra) -> frames seen; (run, culling, extra, frame) -> mode -> triangles
    std::map<std::string, std::set<int>> frames;
    std::map<std::string, std::map<std::string, long>> triangles;
    int rows = 0;
    while (std::getline(in, line)) {
        // The checks below read the fields by position: 0 workload, 1 run, 2 mode, 3 name of the
        // mode, 4 culling, 5 extra monsters, 7 frame, 8 milliseconds, 9 triangles, 11 CPU time and
        // 13 GPU time. A column added in the middle shifts them.
        const std::vector<std::string> f = split(line, ',');
        // Asserted before any field is used, because the lines below index up to 13.
        ASSERT_EQ(f.size(), FrameCsv::columns().size()) << line;
        ++rows;
        EXPECT_EQ(f[0], "CastleLevel1");
        EXPECT_EQ(f[3], f[2] == "1" ? "Immediate" : f[2] == "5" ? "GLCommands" : f[2] == "indexed" ? "Indexed" : f[3]);
        EXPECT_GT(std::stod(f[11]), 0.0) << line; // the process's CPU time
        EXPECT_GE(std::stol(f[12]), 0) << line;
        EXPECT_GT(std::stod(f[8]), 0.0) << line;
        EXPECT_GT(std::stod(f[13]), 0.0) << "the GPU time of every frame: " << line;
        // Field 10 is three times the triangles in each mode, the indexed one included.
        EXPECT_EQ(std::stol(f[10]), 3 * std::stol(f[9])) << line;
        const std::string configuration = f[1] + "/" + f[2] + "/" + f[4] + "/" + f[5];
        EXPECT_TRUE(frames[configuration].insert(std::stoi(f[7])).second) << "frame twice: " << line;
        // The key leaves out the mode, so the rows that show the same picture meet in one map and
        // their triangle counts can be compared below.
        triangles[f[1] + "/" + f[4] + "/" + f[5] + "/" + f[7]][f[2]] = std::stol(f[9]);
    }
    // Every mode with culling on and off, and every mode with 6 extra monsters; 0 extra reuses culling off.
    EXPECT_EQ(frames.size(), static_cast<std::size_t>(3 * Modes));
    // 21 configurations of 3 frames each, 63 rows.
    EXPECT_EQ(rows, 3 * Modes * Frames);
    // The measured frames count from 0. The one warm-up frame leaves no row, or a fourth number
    // would turn up here.
    for (const auto& [configuration, seen] : frames)
        EXPECT_EQ(seen, (std::set<int>{0, 1, 2})) << configuration;
    // The same frame sends the same geometry in modes 1 to 4; mode 5 only what is not a model (pool surfaces).
    for (const auto& [frame, byMode] : triangles) {
        // Asserted because at() below throws for a mode that has no row.
        ASSERT_EQ(byMode.size(), static_cast<std::size_t>(Modes)) << frame;
        for (const char* mode : {"2", "3", "4", "indexed", "shader"})
            EXPECT_EQ(byMode.at(mode), byMode.at("1")) << frame << ", mode " << mode;
        EXPECT_LT(byMode.at("5"), byMode.at("1")) << frame;
    }
}

// Tags of an XML document: every element closed in order, the root an svg element.
TEST_F(ShortRun, ChartIsBalancedSvgWithOneSeriesPerModeInEveryPanel)
{
    const std::string svg = fileText(folder->file("chart-CastleLevel1.svg"));
    ASSERT_FALSE(svg.empty());
    std::vector<std::string> open;
    std::string root;
    std::map<std::string, std::multiset<std::string>> series; // panel -> modes
    // A small scan from one '<' to the next, not a full XML parser. It relies on there being no
    // '>' inside an attribute value, as it takes the first one for the end of the tag.
    for (std::size_t at = svg.find('<'); at != std::string::npos; at = svg.find('<', at + 1)) {
        const std::size_t end = svg.find('>', at);
        ASSERT_NE(end, std::string::npos) << "unclosed tag at " << at;
        const std::string tag = svg.substr(at + 1, end - at - 1);
        // Another '<' before the tag ends means that a name or label was written without escaping.
        // After the last tag find gives npos, which is never below end.
        ASSERT_EQ(svg.find('<', at + 1) < end, false) << "'<' inside a tag at " << at;
        // The XML declaration, a doctype and comments open no element, so they stay off the stack.
        if (tag.front() == '?' || tag.front() == '!')
            continue;
        if (tag.front() == '/') {
            ASSERT_FALSE(open.empty()) << "closing " << tag << " with nothing open";
            // Elements must close in the reverse order of opening, so the closing name has to be
            // the one on top of the stack.
            EXPECT_EQ(open.back(), tag.substr(1)) << "at " << at;
            open.pop_back();
            continue;
        }
        const std::string name = tag.substr(0, tag.find_first_of(" \n/"));
        if (root.empty())
            root = name;
        // A group of this class is one curve or set of bars. The offsets 12 and 11 are the lengths
        // of the two attribute names with their equals sign and opening quote.
        if (tag.rfind("g class=\"series\"", 0) == 0) {
            const std::size_t panel = tag.find("data-panel=\"") + 12;
            const std::size_t mode = tag.find("data-mode=\"") + 11;
            const std::string panelName = tag.substr(panel, tag.find('"', panel) - panel);
            series[panelName].insert(tag.substr(mode, tag.find('"', mode) - mode));
        }
        // A tag ending in a slash closes itself and is never pushed.
        if (tag.back() != '/')
            open.push_back(name);
    }
    EXPECT_TRUE(open.empty()) << open.size() << " elements left open, first " << (open.empty() ? "" : open.front());
    EXPECT_EQ(root, "svg");
    // Multisets, so that a path drawn twice in one panel fails as well as one left out.
    const std::multiset<std::string> everyMode{"1", "2", "3", "4", "5", "indexed", "shader"};
    EXPECT_EQ(series.size(), 3u);
    for (const auto& [panel, modes] : series)
        EXPECT_EQ(modes, everyMode) << panel;
}

TEST_F(ShortRun, MarkdownReportHoldsBothTables)
{
    const std::string md = fileText(folder->file("results.md"));
    EXPECT_NE(md.find("### CastleLevel1"), std::string::npos);
    EXPECT_NE(md.find("| mode | culling | monsters | triangles/frame |"), std::string::npos) << md;
    EXPECT_NE(md.find("| mode | extra | monsters |"), std::string::npos) << md;
    EXPECT_NE(md.find("| 3 DrawArraysAndVBO | off |"), std::string::npos) << md;
    EXPECT_NE(md.find("\nTiming: every frame until one pixel is read back after glFinish ("), std::string::npos) << md;
    // Two blanks before a newline are a hard line break in Markdown, which puts this sentence on a
    // line of its own.
    EXPECT_NE(md.find("  \nTiming: checks hold.\n"), std::string::npos) << md;
    EXPECT_NE(md.find("| mode | CPU meshes | buffer objects | display lists (est.) | total |"), std::string::npos)
        << md;
}

// The frames of the CSV, by configuration ("walk/3/on/0"), in drawing order.
std::map<std::string, std::vector<double>> csvFrames(const std::string& text)
{
    std::map<std::string, std::vector<double>> frames;
    std::istringstream in(text);
    std::string line;
    // Drops the header, which has no number to convert.
    std::getline(in, line);
    while (std::getline(in, line)) {
        const std::vector<std::string> f = split(line, ',');
        // The CSV calls the camera walk "modes" and the result file calls it "walk". The other
        // names are the same in both, so only this one is translated.
        const std::string run = f[1] == "modes" ? "walk" : f[1];
        // Rows are appended as they come, so index k of a list is the k-th measured frame of that
        // configuration.
        frames[run + "/" + f[2] + "/" + f[4] + "/" + f[5]].push_back(std::stod(f[8]));
    }
    return frames;
}

std::string configurationOf(const ResultEntry& e)
{
    // Has to spell the key exactly as csvFrames does, or the two files would seem to hold
    // different configurations.
    return e.kind + "/" + e.path + "/" + (e.culling ? "on" : "off") + "/" + std::to_string(e.extraMonsters);
}

// The result file holds what the CSV holds, frame for frame, with the context of the run.
TEST_F(ShortRun, ResultFileHoldsEveryConfigurationWithTheFramesOfTheCsv)
{
    ASSERT_EQ(result.status, 0) << result.output;
    const std::string path = folder->file("results.json");
    EXPECT_NE(result.output.find("\nResults: " + path + "\n"), std::string::npos) << result.output;
    ResultFile file;
    ASSERT_EQ(ResultFile::read(path, file), "");
    const RunContext& c = file.context;
    EXPECT_EQ(c.program, "dunmor-bench");
    // --level names a workload, so this is not the standard run, short as it is.
    EXPECT_FALSE(c.standardRun);
    EXPECT_EQ(c.commandLine.front(), DUNMOR_BENCH_BINARY);
    EXPECT_NE(result.output.find("Renderer: " + c.renderer.renderer + "; OpenGL " + c.renderer.version),
              std::string::npos)
        << result.output;
    // Compared for equality, so the flag must be set with llvmpipe and must not be set with
    // another renderer.
    EXPECT_EQ(c.renderer.softwareRasterizer, c.renderer.renderer.find("llvmpipe") != std::string::npos);
    // A frame ends with the readback of a pixel and not with a buffer swap, so the display's
    // refresh rate does not cap it.
    EXPECT_FALSE(c.buffersSwapped);
    EXPECT_FALSE(c.cappedByDisplay);
    EXPECT_EQ(c.windowWidth, 1024);
    EXPECT_GE(c.system.cores, 1);

    EXPECT_TRUE(c.timingChecked);
    EXPECT_TRUE(c.timingTrusted) << "checks hold";
    EXPECT_TRUE(c.timingFailures.empty());
    // llvmpipe offers timer queries; where the run found none, its timing line says so.
    const bool gpuTimes = result.output.find("; GPU times from GL_TIME_ELAPSED queries;") != std::string::npos;
    // A missing GPU time is accepted only on a renderer that is not the software one.
    EXPECT_TRUE(gpuTimes || !c.renderer.softwareRasterizer) << result.output;

    const std::map<std::string, std::vector<double>> csv = csvFrames(fileText(folder->file("frames.csv")));
    ASSERT_EQ(file.entries.size(), static_cast<std::size_t>(3 * Modes));
    std::set<std::string> seen;
    for (const ResultEntry& e : file.entries) {
        const std::string configuration = configurationOf(e);
        EXPECT_TRUE(seen.insert(configuration).second) << configuration;
        EXPECT_EQ(e.workload, "CastleLevel1");
        ASSERT_EQ(e.frameMs.frames, static_cast<std::size_t>(Frames)) << configuration;
        // Asserted because at() below would throw on a configuration that the CSV lacks.
        ASSERT_EQ(csv.count(configuration), 1u) << configuration;
        // Both hold the frame's time to four decimals, each rounded its own way: one unit of the last apart
        // at most.
        for (std::size_t k = 0; k < e.frameTimes.size(); ++k)
            EXPECT_NEAR(e.frameTimes[k], csv.at(configuration)[k], 1.5e-4) << configuration << " frame " << k;
        EXPECT_GT(e.frameMs.median, 0.0) << configuration;
        EXPECT_GE(e.frameMs.maximum, e.frameMs.p99) << configuration;
        EXPECT_GT(e.trianglesPerSecond, 0.0) << configuration;
        EXPECT_GT(e.cpuMsPerFrame, 0.0) << configuration;
        // Every measured frame has its GPU time (that it lies within the frame is one of the checks that held).
        ASSERT_EQ(e.gpuMs.has_value(), gpuTimes) << configuration;
        // Either all entries have GPU times or none has, as the assertion above compares each one
        // with what the timing line of the run said.
        if (gpuTimes) {
            EXPECT_EQ(e.gpuMs->frames, static_cast<std::size_t>(Frames)) << configuration;
            ASSERT_EQ(e.gpuFrameTimes.size(), static_cast<std::size_t>(Frames)) << configuration;
            for (std::size_t k = 0; k < e.gpuFrameTimes.size(); ++k)
                EXPECT_GT(e.gpuFrameTimes[k], 0.0) << configuration << " frame " << k;
            EXPECT_GT(e.gpuMs->median, 0.0) << configuration;
        }
        // The kind is asked first, so a scaling run is not compared whatever its path, mode 1
        // included. Among the walks, mode 1 is the reference that the others are held against, and
        // mode 5 has no figures to compare.
        const std::string expected = e.kind == "scaling" ? "not compared"
                                     : e.path == "1"     ? "reference"
                                     : e.path == "5"     ? "not compared"
                                                         : "passed";
        EXPECT_EQ(e.validation, expected) << configuration;
        EXPECT_EQ(e.memory.has_value(), true) << configuration;
        // The level has 5 monsters of its own, and a scaling run here adds 6.
        EXPECT_EQ(e.monsters, e.kind == "scaling" ? 11 : 5) << configuration;
    }
    const std::size_t summary = result.output.find("Summary:\n");
    ASSERT_NE(summary, std::string::npos) << result.output;
    // The 9 skips "Summary:" and its newline, so header is just the first line after it.
    const std::string header = result.output.substr(summary + 9, result.output.find('\n', summary + 9) - summary - 9);
    EXPECT_TRUE(hasRowStarting(header, "workload run setting fastest path median slowest path vs fastest")) << header;
    EXPECT_TRUE(hasRowStarting(result.output, "CastleLevel1 scaling +6 monsters")) << result.output;
}

// The file the bench wrote is what compare reads: the same file twice compares alike, a file with fewer
// configurations has the missing ones named, and the chart goes beside the first file.
TEST_F(ShortRun, CompareReadsTheResultFileAndNamesWhatAnotherLacks)
{
    ResultFile file;
    ASSERT_EQ(ResultFile::read(folder->file("results.json"), file), "");
    // A copy with its context kept, so that the two files differ in their entries and in nothing
    // else.
    ResultFile fewer = file;
    fewer.entries.clear();
    // Keeps the seven walks with culling on and, of those with culling off, mode 1 alone: 8 of the
    // 21 entries.
    for (const ResultEntry& e : file.entries)
        if (e.kind == "walk" && (e.culling || e.path == "1"))
            fewer.entries.push_back(e);
    TempDir dir;
    ASSERT_EQ(fewer.write(dir.file("fewer.json")), "");

    const Result same = runBench({"compare", folder->file("results.json"), folder->file("results.json")});
    ASSERT_EQ(same.status, 0) << same.output;
    EXPECT_TRUE(hasRowStarting(same.output, "CastleLevel1 walk culling on 1 Immediate")) << same.output;
    EXPECT_EQ(same.output.find("Not in every file"), std::string::npos) << same.output;
    std::istringstream rows(same.output);
    int ratios = 0;
    // Counts the lines that end in a ratio of exactly one. A file compared with itself must give
    // one for each of its 21 configurations.
    for (std::string line; std::getline(rows, line);)
        ratios += std::regex_search(line, std::regex(R"( 1\.00x$)")) ? 1 : 0;
    EXPECT_EQ(ratios, 3 * Modes) << same.output;

    const Result r = runBench({"compare", folder->file("results.json"), dir.file("fewer.json")});
    ASSERT_EQ(r.status, 0) << r.output;
    // The scaling runs are missing as a whole and are named in one line. The walks with culling
    // off are missing only in part, so they are named path by path.
    for (const char* line : {"  CastleLevel1 scaling: only in A\n", "  CastleLevel1 walk, culling off, 2 DrawArrays: only in A\n",
                             "  CastleLevel1 walk, culling off, ref Shader: only in A\n"})
        EXPECT_NE(r.output.find(line), std::string::npos) << line << r.output;
    // Mode 1 with culling off is in both files, so it must get a row and no note.
    EXPECT_EQ(r.output.find("culling off, 1 Immediate: only"), std::string::npos) << r.output;
    EXPECT_TRUE(hasRowStarting(r.output, "CastleLevel1 walk culling off 1 Immediate")) << r.output;
    // Without --out the comparison goes into the folder of the first file.
    EXPECT_NE(r.output.find("Written to " + folder->path() + ": comparison.md comparison.svg"), std::string::npos)
        << r.output;
    const std::string svg = fileText(folder->file("comparison.svg"));
    EXPECT_NE(svg.find("data-group=\"CastleLevel1 walk, culling on\""), std::string::npos);
    EXPECT_NE(fileText(folder->file("comparison.md")).find("| workload | run | setting | A, fastest first |"),
              std::string::npos);
}

// Files of two GL implementations: Mesa's softpipe, asked for by GALLIUM_DRIVER, beside the short run's.
TEST_F(ShortRun, CompareReadsTheFilesOfTwoGlImplementations)
{
    TempDir dir;
    // Two paths, one culling and two frames without validation keep the run short: only a file
    // from another renderer is needed, not good figures.
    const Result soft = runBench({"--xvfb", "--level", "1", "--modes", "1,4", "--culling", "on", "--frames", "2",
                                  "--warmup", "0", "--scaling", "none", "--no-validate", "--out", dir.path()},
                                 std::chrono::seconds(120), "", {"GALLIUM_DRIVER=softpipe"});
    ASSERT_EQ(soft.status, 0) << soft.output;
    ResultFile softpipe;
    ASSERT_EQ(ResultFile::read(dir.file("results.json"), softpipe), "");
    // The variable has an effect only where Mesa does the drawing. If another renderer answered,
    // the rest would not compare two implementations, so the test stops here.
    ASSERT_EQ(softpipe.context.renderer.renderer, "softpipe") << "not the implementation asked for";
    ResultFile first;
    ASSERT_EQ(ResultFile::read(folder->file("results.json"), first), "");
    ASSERT_NE(first.context.renderer.renderer, "softpipe");

    const Result r = runBench({"compare", folder->file("results.json"), dir.file("results.json"), "--out", dir.path()});
    ASSERT_EQ(r.status, 0) << r.output;
    // The letters follow the order of the files on the command line: A is the short run and B the
    // softpipe run.
    EXPECT_NE(r.output.find("A  " + folder->file("results.json") + ": " + first.context.renderer.renderer),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("B  " + dir.file("results.json") + ": softpipe, OpenGL "), std::string::npos) << r.output;
    for (const char* row : {"CastleLevel1 walk culling on 1 Immediate", "CastleLevel1 walk culling on 4 DisplayLists"})
        EXPECT_TRUE(hasRowStarting(r.output, row)) << row << "\n" << r.output;
    // Path 2 was measured only in A. It gets no row, since there is nothing to set beside it, and
    // is named in a note instead.
    EXPECT_FALSE(hasRowStarting(r.output, "CastleLevel1 walk culling on 2 DrawArrays")) << r.output;
    EXPECT_NE(r.output.find("  CastleLevel1 walk, culling on, 2 DrawArrays: only in A\n"), std::string::npos) << r.output;
    // The paths of each file are listed fastest first. Which of the two wins depends on the
    // machine, so the pattern accepts either order in both columns, and yes or no after them.
    EXPECT_TRUE(std::regex_search(r.output, std::regex(R"(\n  CastleLevel1  walk  culling on  +(1 4|4 1)  +(1 4|4 1)  +(yes|no)\n)")))
        << r.output;
    EXPECT_TRUE(std::filesystem::exists(dir.file("comparison.svg")));
}

TEST(BenchProgram, CompareRefusesWhatIsNotAResultFileInOneLineWithStatusTwo)
{
    TempDir dir;
    // A result file without entries is still a valid one, so in the cases below it is never the
    // one complained about.
    dir.write("good.json", [] {
        ResultFile file;
        file.context.program = "dunmor-bench";
        return file.json();
    }());
    // Cut off in the middle of a key, as a file is when its writing was broken off.
    dir.write("cut.json", "{\"schema\": \"dunmor-result\", \"vers");
    // Valid JSON with a version of its own, so it can only be refused for the missing schema.
    dir.write("package.json", R"({"name": "dunmor", "version": "1.0.0"})");
    // The right schema with a higher version is refused by its number, not read as far as it is
    // understood.
    dir.write("later.json", R"({"schema": "dunmor-result", "version": 2})");
    // Each case pairs the command's words with the text expected in its error. The faulty file
    // comes first in one case and second in the others, so neither place goes unchecked.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{dir.file("good.json"), dir.file("cut.json")}, "dunmor-bench: " + dir.file("cut.json") + ": is not JSON"},
        {{dir.file("package.json"), dir.file("good.json")},
         "dunmor-bench: " + dir.file("package.json") + ": is not a Dunmor result file"},
        {{dir.file("good.json"), dir.file("later.json")},
         "dunmor-bench: " + dir.file("later.json") + ": is a result file of schema version 2"},
        {{dir.file("good.json"), dir.file("gone.json")}, "dunmor-bench: " + dir.file("gone.json") + ": cannot be read"},
        {{dir.file("good.json")}, "dunmor-bench: compare needs two result files or more"},
        {{dir.file("good.json"), dir.file("good.json"), "--out", dir.file("no/such")}, "no such folder"},
        {{dir.file("good.json"), dir.file("good.json"), "--turbo"}, "dunmor-bench: unknown or misplaced option --turbo"},
    };
    for (const auto& [files, line] : cases) {
        std::vector<std::string> arguments{"compare"};
        arguments.insert(arguments.end(), files.begin(), files.end());
        const Result r = runBench(arguments);
        EXPECT_EQ(r.status, 2) << line;
        EXPECT_NE(r.output.find(line), std::string::npos) << r.output;
        // No table is printed for the file that was good, so half a comparison cannot be taken for
        // a whole one.
        EXPECT_EQ(r.output.find("Median frame time"), std::string::npos) << r.output;
    }
    // Checked after all the cases: none of them left a chart or a page beside the good file, where
    // compare would have put them.
    EXPECT_FALSE(std::filesystem::exists(dir.file("comparison.svg")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("comparison.md")));
}

// Found out before the run, so that its figures are not lost at the end.
TEST(BenchProgram, AResultsFileThatCannotBeWrittenStopsTheRunBeforeItStarts)
{
    TempDir dir;
    // A folder in the place of the file cannot be opened for writing by any user. A read-only file
    // would not stop a test that runs as root.
    std::filesystem::create_directories(dir.file("out/results.json"));
    const Result r = runBench({"--level", "1", "--out", dir.file("out")});
    EXPECT_EQ(r.status, 2) << r.output;
    // The one line and nothing else: no step of the run was started.
    EXPECT_EQ(r.output, "dunmor-bench: " + dir.file("out/results.json") + ": cannot be written: it is a folder\n");
    // The one entry is the folder made above, so no CSV or report was begun.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("out")), std::filesystem::directory_iterator()), 1);
}

// A short replay of the shipped demo in every path: the same table, CSV and chart as the camera walk.
class DemoRun : public testing::Test {
protected:
    // The number of demo passes that are replayed. In the CSV and the result file each of them
    // takes the place of a frame.
    static constexpr int Passes = 40;

    // As in ShortRun, one run serves the whole suite. Only culling on is asked for, so there are
    // seven configurations, one per path.
    static void SetUpTestSuite()
    {
        folder = std::make_unique<TempDir>();
        result = runBench({"--xvfb", "--demo", std::string(DUNMOR_SOURCE_DIR) + "/data/Demos/castles.dmo", "--passes",
                           std::to_string(Passes), "--culling", "on", "--validate-frames", "2", "--out",
                           folder->path()},
                          std::chrono::seconds(300));
    }
    static void TearDownTestSuite() { folder.reset(); }

    static std::unique_ptr<TempDir> folder;
    static Result result;
};

std::unique_ptr<TempDir> DemoRun::folder;
Result DemoRun::result;

TEST_F(DemoRun, SucceedsWithARowPerPathAndTheValidationOfItsFrames)
{
    ASSERT_EQ(result.status, 0) << result.output;
    // The demo is named after its file without the extension, and that name is the workload in the
    // CSV, the chart and the result file.
    EXPECT_NE(result.output.find("castles (" + std::string(DUNMOR_SOURCE_DIR) + "/data/Demos/castles.dmo): a demo of "),
              std::string::npos)
        << result.output;
    // The command line gives no number of rounds, so the 3 is the default for a demo.
    EXPECT_NE(result.output.find("40 of them replayed whole per configuration, one after the other, in 3 rounds of "
                                 "alternating order"),
              std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("median ms by round"), std::string::npos) << result.output;
    // Each row ends with the median of each of the three rounds.
    static const std::regex rounds(R"re(\n +1 Immediate +on .* \d+\.\d \d+\.\d \d+\.\d\n)re");
    // Three numbers with one decimal at the end of the row, one for each round.
    EXPECT_TRUE(std::regex_search(result.output, rounds)) << result.output;
    EXPECT_NE(result.output.find(" pixels in 2 frames"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("\n  timing:     checks hold\n"), std::string::npos)
        << "every round of every path checked: " << result.output;
    for (const char* row : {"1 Immediate on", "3 DrawArraysAndVBO on", "5 GLCommands on", "ref Indexed on",
                            "ref Shader on"})
        EXPECT_TRUE(hasRowStarting(result.output, row)) << row << "\n" << result.output;
}

TEST_F(DemoRun, CsvHasEveryPassOfEveryPathAndTheModesSendTheSameGeometry)
{
    std::istringstream in(fileText(folder->file("frames.csv")));
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(split(line, ','), FrameCsv::columns());
    std::map<std::string, std::vector<long>> triangles; // mode -> triangles per pass
    while (std::getline(in, line)) {
        const std::vector<std::string> f = split(line, ',');
        ASSERT_EQ(f.size(), FrameCsv::columns().size()) << line;
        EXPECT_EQ(f[0], "castles");
        EXPECT_EQ(f[1], "demo");
        EXPECT_EQ(f[4], "on");
        // The pass number must equal the number of rows already seen for this mode, so the passes
        // run 0, 1, 2 and so on, with no gap, repeat or change of order.
        EXPECT_EQ(std::stoul(f[7]), triangles[f[2]].size()) << line;
        triangles[f[2]].push_back(std::stol(f[9]));
    }
    ASSERT_EQ(triangles.size(), 7u);
    for (const auto& [mode, perPass] : triangles) {
        EXPECT_EQ(perPass.size(), static_cast<std::size_t>(Passes)) << mode;
        // Mode 5 does not draw the models and sends fewer triangles, so it is left out of the
        // comparison.
        if (mode != "5") {
            // Compares the whole lists, so the counts have to agree pass by pass and not just in
            // their sum.
            EXPECT_EQ(perPass, triangles.at("1")) << mode;
        }
    }
    EXPECT_FALSE(fileText(folder->file("chart-castles.svg")).empty());
}

TEST_F(DemoRun, ResultFileHoldsEveryReplayedPathWithEveryPass)
{
    ResultFile file;
    ASSERT_EQ(ResultFile::read(folder->file("results.json"), file), "");
    EXPECT_NE(file.context.settings.find("demo castles: 40 of "), std::string::npos) << file.context.settings;
    ASSERT_EQ(file.entries.size(), 7u);
    for (const ResultEntry& e : file.entries) {
        EXPECT_EQ(e.workload, "castles");
        EXPECT_EQ(e.kind, "demo");
        EXPECT_TRUE(e.culling);
        // Each path is replayed in three rounds, yet the file holds one time per pass: 40, not
        // 120.
        EXPECT_EQ(e.frameTimes.size(), static_cast<std::size_t>(Passes)) << e.path;
        // Either there is a GPU time for each pass or there are none at all, never a part of them.
        EXPECT_EQ(e.gpuFrameTimes.size(), e.gpuMs ? static_cast<std::size_t>(Passes) : 0u) << e.path;
        EXPECT_FALSE(e.memory.has_value()) << "a demo's memory is not measured per path";
        EXPECT_EQ(e.validation, e.path == "1" ? "reference" : e.path == "5" ? "not compared" : "passed") << e.path;
    }
}

} // namespace

namespace {

// Without a workload: both castle levels and the shipped demo staged beside the program, every path given
// (three here, and few frames and passes, to keep it short), both cullings; the summary alone on the
// terminal, the results in the folder it was started from.
TEST(ShortStandardRun, MeasuresBothLevelsAndTheShippedDemoAndWritesItsResultsWhereItWasStarted)
{
    TempDir dir;
    // The last argument is the folder the bench is started in. With neither --level, --demo nor
    // --out given, the workloads and the place of the results are left to the program.
    const Result r = runBench({"--xvfb", "--frames", "2", "--warmup", "0", "--validate-frames", "1", "--passes", "10",
                               "--rounds", "1", "--modes", "1,4,5"},
                              std::chrono::seconds(300), dir.path());
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string path = dir.file("bench-results/results.json");
    ResultFile file;
    ASSERT_EQ(ResultFile::read(path, file), "");
    // Fewer frames, passes and paths leave this flag set; only naming a workload would clear it.
    EXPECT_TRUE(file.context.standardRun);
    std::set<std::string> configurations;
    for (const ResultEntry& e : file.entries)
        configurations.insert(e.workload + " " + e.kind + " " + e.path + " " + (e.culling ? "on" : "off"));
    // Three workloads, three paths and two cullings make 18 configurations. There is no scaling
    // run among them, so the kinds are walk and demo alone.
    std::set<std::string> expected;
    for (const char* workload : {"CastleLevel1 walk", "CastleLevel2 walk", "castles demo"})
        for (const char* path : {"1", "4", "5"})
            for (const char* culling : {"on", "off"})
                expected.insert(std::string(workload) + " " + path + " " + culling);
    EXPECT_EQ(configurations, expected);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(DUNMOR_BENCH_BINARY).parent_path() / "bench-results"))
        << "never beside the program";

    // The summary: a row per workload and culling, the validation, the renderer's note, where the file is.
    EXPECT_EQ(r.output.find("triangles/frame"), std::string::npos) << "the tables stay in results.md\n" << r.output;
    const std::size_t summary = r.output.find("Summary:\n");
    ASSERT_NE(summary, std::string::npos) << r.output;
    std::istringstream lines(r.output.substr(summary));
    std::vector<std::string> shown;
    for (std::string line; std::getline(lines, line);)
        shown.push_back(line);
    // Index 10 is the highest one read below: the heading, the column names, six rows, the
    // validation, the renderer's note and the path.
    ASSERT_GE(shown.size(), 11u) << r.output;
    EXPECT_TRUE(hasRowStarting(shown[1], "workload run setting fastest path median slowest path vs fastest"));
    const char* rows[] = {"CastleLevel1 walk culling on", "CastleLevel1 walk culling off", "CastleLevel2 walk culling on",
                          "CastleLevel2 walk culling off", "castles demo culling on", "castles demo culling off"};
    // The rows follow the order of the workloads, with culling on before off, and start after the
    // heading and the column names.
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_TRUE(hasRowStarting(shown[2 + i], rows[i])) << shown[2 + i];
    // Mode 1 is the reference and mode 5 is not compared, which leaves path 4 in three workloads
    // with two cullings: 6.
    EXPECT_EQ(shown[8], "  Validation: passed: 6 configurations drew what mode 1 drew, within their tolerance.");
    // The note about the renderer is optional, so the line with the path stands at 9 or at 10.
    std::size_t next = 9;
    if (file.context.renderer.softwareRasterizer) {
        EXPECT_NE(shown[next].find("is a software rasterizer: these figures say nothing of a graphics card."),
                  std::string::npos);
        ++next;
    }
    EXPECT_EQ(shown[next], "Results: " + path);
}

} // namespace
