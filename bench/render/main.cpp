// dunmor-bench: draws the same frames of a level in every render mode and culling setting with the game's
// own frame code, and reports frame times, triangle rates, load time and model memory.

#include "AnatomyChart.h"
#include "AnatomyReport.h"
#include "BenchChart.h"
#include "BenchHost.h"
#include "BenchOptions.h"
#include "BenchReport.h"
#include "BenchResultFile.h"
#include "BenchRunner.h"
#include "CompareRun.h"
#include "RankRun.h"
#include "TrimRun.h"
#include "FrameCsv.h"
#include "MachineInfo.h"
#include "ProgressBar.h"
#include "StandardRun.h"
#include "app/Startup.h"
#include "demo/DemoFile.h"
#include "options/ProgramArguments.h"
#include "platform/GlProcs.h"
#include "platform/Window.h"
#include "processes/ConsoleCapture.h"
#include "processes/ExecutableFolder.h"
#include "results/CurrentRenderer.h"
#include "results/ResultFile.h"
#include "results/ResultSummary.h"
#include "results/WholeFile.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Bad arguments and unusable input files or output folders exit with 2, trouble during the run
// with 1.
constexpr int UsageError = 2;
constexpr int RunFailed = 1;

// The path is made absolute while the levels are resolved, because main later changes the working
// directory.
struct LevelFile {
    std::string name;
    std::string path;
};

// Hands the status back so that a caller can report and leave in one statement.
int fail(const std::string& message, int status)
{
    std::cerr << "dunmor-bench: " << message << std::endl;
    return status;
}

// One to five digits count as a number: "12" is a castle level, while "123456" or "1a" is taken as
// a file path.
bool isLevelNumber(const std::string& text)
{
    return !text.empty() && text.size() < 6 && text.find_first_not_of("0123456789") == std::string::npos;
}

// The file's stem, numbered when an earlier level has the same one: it names the level's chart.
std::string uniqueName(const std::string& stem, const std::vector<LevelFile>& levels)
{
    // The first holder keeps the plain stem and later ones count from 2: a third file called
    // castle.txt becomes castle-3, after castle and castle-2 were found taken.
    std::string name = stem;
    for (int copy = 2;; ++copy) {
        bool taken = false;
        for (const LevelFile& level : levels)
            taken = taken || level.name == name;
        if (!taken)
            return name;
        name = stem + "-" + std::to_string(copy);
    }
}

// Level numbers name the staged castle levels; other values are files relative to where the bench started.
// Paths are kept in UTF-8 from the arguments on, so that a folder's name may hold any letter on Windows too.
bool resolveLevels(const BenchOptions& options, const fs::path& bin, std::vector<LevelFile>& levels,
                   std::string& error)
{
    for (const std::string& given : options.levels) {
        fs::path path = isLevelNumber(given) ? bin / ".." / "Levels" / ("CastleLevel" + given + ".txt")
                                             : fs::absolute(fs::u8path(given));
        path = path.lexically_normal();
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) {
            error = "level file not found: " + path.u8string();
            return false;
        }
        const std::string name = uniqueName(path.stem().u8string(), levels);
        levels.push_back(LevelFile{name, path.u8string()});
    }
    return true;
}

bool writeText(const std::string& path, const std::string& text)
{
    return WholeFile::write(path, text).empty();
}

// Writes frames.csv, results.md and one chart per level; the names written go to `written`.
bool writeOutputs(const std::string& folder, const std::vector<LevelResults>& results, const BenchOptions& options,
                  const MachineInfo& machine, const BenchReport& report, std::string& written)
{
    bool ok = true;
    if (options.measure) {
        // The call stands before "&& ok" so that it runs even after an earlier failure: one file
        // that cannot be written does not keep the others from being tried.
        ok = writeText(folder + "/frames.csv", FrameCsv::text(results)) && ok;
        written += " frames.csv";
        for (const LevelResults& level : results) {
            // A level that did not load has no measurements to draw, but it stays in the results
            // the report was built from.
            if (!level.loaded)
                continue;
            const std::string chart = "chart-" + level.name + ".svg";
            ok = writeText(folder + "/" + chart, BenchChart::svg(level, options, machine)) && ok;
            written += " " + chart;
        }
    }
    ok = writeText(folder + "/results.md", report.markdown()) && ok;
    written += " results.md";
    return ok;
}

// The demo named by --demo, read and checked against the window it will be drawn in; an empty reason when
// there is none or it can be replayed.
std::string readDemo(const BenchOptions& options, DemoFile& demo)
{
    if (options.demoFile.empty())
        return "";
    std::string reason = DemoFile::read(fs::u8path(options.demoFile), demo);
    if (reason.empty() && (static_cast<int>(demo.width) != options.width ||
                           static_cast<int>(demo.height) != options.height))
        reason = "was recorded in a " + std::to_string(demo.width) + "x" + std::to_string(demo.height) +
                 " window; give --size " + std::to_string(demo.width) + "x" + std::to_string(demo.height);
    return reason.empty() ? "" : options.demoFile + ": " + reason;
}

// --anatomy: the frames of every level's camera walk and of the demo taken apart, with and without the frame's
// savings as asked; writes anatomy.md, anatomy.csv and chart-anatomy.svg.
int takeFramesApart(const BenchOptions& options, const std::vector<LevelFile>& levels, const std::string& demoName,
                    const DemoFile* demo, Window& window, const MachineInfo& machine, const fs::path& output,
                    ProgressBar& progress)
{
    const long perLevel = options.warmup + options.frames;
    const long demoPasses = demo == nullptr ? 0 : BenchRunner::plannedPasses(options, static_cast<long>(demo->passes.size()));
    progress.start((perLevel * static_cast<long>(levels.size()) + demoPasses) * static_cast<long>(options.savings.size()));
    BenchRunner runner(options, output.u8string(), progress);
    std::vector<Anatomy> anatomies;
    // Each workload's settings next to each other, without the savings first: before, then after.
    std::vector<bool> settings = options.savings;
    std::sort(settings.begin(), settings.end());
    for (const LevelFile& level : levels)
        for (bool savings : settings)
            anatomies.push_back(runner.anatomyOfWalk(level.name, level.path, window, savings));
    for (bool savings : settings)
        if (demo != nullptr)
            anatomies.push_back(runner.anatomyOfDemo(demoName, *demo, window, savings));
    progress.finish("finished");
    const AnatomyReport report(machine, options, anatomies, runner.timing());
    const std::string drawn = std::to_string(options.width) + "x" + std::to_string(options.height) + " window, " +
                                 Configuration::modeLabel(options.modes.front()) + ", culling " +
                                 (options.culling.front() ? "on" : "off");
    const bool wrote = writeText((output / "anatomy.md").u8string(), report.markdown()) &&
                       writeText((output / "anatomy.csv").u8string(), report.csv()) &&
                       writeText((output / "chart-anatomy.svg").u8string(),
                                 AnatomyChart::svg(anatomies, machine.oneLine(), drawn));
    std::cout << report.text() << "\nWritten to " << output.u8string() << ": anatomy.md anatomy.csv chart-anatomy.svg"
              << std::endl;
    if (!wrote)
        return fail("could not write every result file to " + output.u8string(), RunFailed);
    for (const Anatomy& anatomy : anatomies)
        if (!anatomy.error.empty() || !anatomy.timing.trusted)
            return RunFailed;
    return 0;
}

// The standard run replays the demo shipped beside the program; any other takes the one given, if any.
std::string demoToReplay(const BenchOptions& options, const fs::path& bin, std::string& error)
{
    if (!options.standard)
        return options.demoFile;
    const fs::path shipped = StandardRun::shippedDemo(bin);
    std::error_code ec;
    if (!fs::is_regular_file(shipped, ec))
        error = "the standard run replays the shipped demo, which is not at " + shipped.u8string() +
                ": build the project first (it stages the demo)";
    return shipped.u8string();
}

// The game reads its models and textures from ../Models and ../Textures, so the bench works from bin.
bool workFrom(const fs::path& bin)
{
    std::error_code ec;
    if (!fs::is_directory(bin / ".." / "Models", ec))
        return false;
    fs::current_path(bin, ec);
    return !ec;
}

// The run's context once its window is open: where and how the frames are drawn. The bench's frames end in
// glFinish, never in a swap, so no display can hold them.
RunContext contextOf(const BenchOptions& options, const std::vector<std::string>& commandLine,
                     const std::string& display)
{
    RunContext context = RunContext::startingNow("dunmor-bench", commandLine);
    context.standardRun = options.standard;
    context.renderer = CurrentRenderer::facts();
    context.display = display;
    context.windowWidth = options.width;
    context.windowHeight = options.height;
    context.swapIntervalAsked = 0;
    context.buffersSwapped = false;
    return context;
}

// A failed validation and failed timing checks fail the run alike, after every result was written.
int exitStatus(const std::vector<LevelResults>& results)
{
    for (const LevelResults& level : results)
        if (!level.loaded || (level.validation.ran && !level.validation.passed()) ||
            !level.validation.failures.empty() || !level.timing.trusted)
            return RunFailed;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const ParsedOptions parsed = parseBenchOptions(programArguments(argc, argv));
    if (!parsed.ok) {
        std::cerr << "dunmor-bench: " << parsed.error << "\n" << benchUsage() << std::flush;
        return UsageError;
    }
    BenchOptions options = parsed.options;
    if (options.help) {
        std::cout << parsed.helpText;
        return 0;
    }
    const std::string unsupported = BenchHost::unsupported(options);
    if (!unsupported.empty())
        return fail(unsupported, UsageError);
    if (options.comparing)
        return CompareRun::run(options.compare.files, options.compare.outFolder, std::cout, std::cerr);
    if (options.ranking)
        return RankRun::run(options.rank.folders, options.rank.pages, std::cout, std::cerr);
    if (options.trimming)
        return TrimRun::run(options.trim.in, options.trim.out, std::cerr);
    const std::vector<std::string> commandLine = programCommandLine(argc, argv);

    const fs::path bin = executableFolder();
    std::vector<LevelFile> levels;
    std::string error;
    if (!resolveLevels(options, bin, levels, error))
        return fail(error, UsageError);
    options.demoFile = demoToReplay(options, bin, error);
    if (!error.empty())
        return fail(error, RunFailed);
    DemoFile demo;
    error = readDemo(options, demo);
    if (!error.empty())
        return fail(error, UsageError);
    const std::string demoPath =
        options.demoFile.empty() ? "" : fs::absolute(fs::u8path(options.demoFile)).lexically_normal().u8string();
    const fs::path outputFolder = fs::absolute(fs::u8path(options.outputFolder)).lexically_normal();
    std::error_code ec;
    fs::create_directories(outputFolder, ec);
    if (!fs::is_directory(outputFolder, ec))
        return fail("cannot create the output folder " + outputFolder.u8string(), UsageError);
    const std::string resultsPath = options.resultsFile.empty()
                                        ? (outputFolder / "results.json").u8string()
                                        : fs::absolute(fs::u8path(options.resultsFile)).lexically_normal().u8string();
    error = options.anatomy ? "" : ResultFile::checkWritable(resultsPath);
    if (!error.empty())
        return fail(error, UsageError);
    if (!workFrom(bin))
        return fail("no staged data beside " + bin.u8string() + " (../Models): build the project first", RunFailed);

    BenchHost host;
    error = host.chooseDisplay(options);
    if (!error.empty())
        return fail(error, RunFailed);
    Window window;
    std::string console;
    bool opened = false;
    {
        ConsoleCapture quiet(console);
        opened = initWindow(window, options.width, options.height);
    }
    if (!opened)
        return fail("the GL window could not be opened on " + host.display() + "\n" + console, RunFailed);
    GlProcs::disableSwapInterval();
    const RunContext context = contextOf(options, commandLine, host.display());
    const MachineInfo machine = MachineInfo::of(context);

    ProgressBar progress(std::cerr, BenchHost::progressOnTerminal());
    if (options.anatomy) {
        const int status = takeFramesApart(options, levels, uniqueName(fs::u8path(demoPath).stem().u8string(), levels),
                                           demoPath.empty() ? nullptr : &demo, window, machine, outputFolder,
                                           progress);
        window.close();
        Window::terminateLibrary();
        return status;
    }
    const auto started = std::chrono::steady_clock::now();
    const long demoPasses = demoPath.empty() ? 0 : BenchRunner::plannedPasses(options, static_cast<long>(demo.passes.size()));
    progress.start(BenchRunner::plannedFrames(options) * static_cast<long>(levels.size()) + demoPasses);
    BenchRunner runner(options, outputFolder.u8string(), progress);
    std::vector<LevelResults> results;
    for (const LevelFile& level : levels)
        results.push_back(runner.runLevel(level.name, level.path));
    if (!demoPath.empty())
        results.push_back(runner.runDemo(uniqueName(fs::u8path(demoPath).stem().u8string(), levels), demoPath, demo));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    progress.finish("finished in " + std::to_string(static_cast<int>(seconds + 0.5)) + " s");

    const RunTiming timing = runner.timing();
    const BenchReport report(machine, options, results, timing);
    std::string written;
    bool wrote = writeOutputs(outputFolder.u8string(), results, options, machine, report, written);
    const ResultFile resultFile = BenchResultFile::of(context, options, results);
    const std::string notWritten = resultFile.write(resultsPath);
    wrote = wrote && notWritten.empty();
    // The standard run is read at a glance: its tables are in results.md.
    if (!options.standard)
        std::cout << report.text() << "\n";
    std::cout << "Summary:\n" << ResultSummary(resultFile).text("  ");
    if (notWritten.empty())
        std::cout << "Results: " << resultsPath << "\n";
    std::cout << "Written to " << outputFolder.u8string() << ":" << written
              << (notWritten.empty() && options.resultsFile.empty() ? " results.json" : "") << std::endl;
    if (!notWritten.empty())
        std::cerr << "dunmor-bench: " << notWritten << std::endl;

    window.close();
    Window::terminateLibrary();
    if (!wrote)
        return fail("could not write every result file to " + outputFolder.u8string(), RunFailed);
    return exitStatus(results);
}
