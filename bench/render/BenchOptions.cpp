/*
 * Turns the command line of dunmor-bench into a BenchOptions, or into one line saying why it was
 * refused. benchCommandLine builds a parser whose callbacks hold references into one BenchOptions
 * and one Switches, so both have to outlive every read through it. parseBenchOptions reads the
 * arguments, then checks what concerns several options together, and fills in the defaults that
 * depend on what was typed. The usage and help texts come from the same builder, so they follow
 * the options that the parser reads.
 */
#include "BenchOptions.h"

#include "BenchHost.h"
#include "StandardRun.h"
#include "options/CommandLine.h"
#include "pictures/PictureFile.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>

namespace {

constexpr int MaxFrames = 1000000;
constexpr int MinWindowSide = 256; // the healing pools copy their 256 x 256 reflections from the frame
constexpr int MaxWindowSide = 8192;
constexpr int MaxExtraMonsters = 100000;
constexpr int MaxRounds = 100;
constexpr int MaxMirrorPixels = 8192 * 8192; // a whole frame of the largest window

// Keeps the paths in the order typed, which matters because --anatomy works on the first one.
// `4,1` gives display lists, then immediate mode; `4,4` is refused as a duplicate. After a refusal
// modes may hold part of the list, so it counts only when true is returned.
bool readModes(const std::string& text, std::vector<DrawPath>& modes)
{
    modes.clear();
    for (const std::string& item : CommandLine::commaList(text)) {
        DrawPath mode = DrawPath::Immediate;
        if (!readPathToken(item, mode))
            return false;
        for (DrawPath seen : modes)
            if (seen == mode)
                return false;
        modes.push_back(mode);
    }
    return !modes.empty();
}

// on, off or both, as the settings to measure
bool readSettings(const std::string& text, std::vector<bool>& settings)
{
    // Serves --culling and --savings alike. `both` puts the setting that is on first, the same
    // order as the default of BenchOptions::culling. Any other word is refused and leaves settings
    // as they were.
    if (text == "on")
        settings = {true};
    else if (text == "off")
        settings = {false};
    else if (text == "both")
        settings = {true, false};
    else
        return false;
    return true;
}

bool readSize(const std::string& text, int& width, int& height)
{
    // Splits at the first x: in `1024x600` that is position 4, so `1024` is the width and `600`
    // the height. `200x600` is refused, as 200 is below MinWindowSide.
    const std::size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    const std::optional<long> w = CommandLine::wholeNumber(text.substr(0, x), MinWindowSide, MaxWindowSide);
    const std::optional<long> h = CommandLine::wholeNumber(text.substr(x + 1), MinWindowSide, MaxWindowSide);
    if (!w || !h)
        return false;
    // Written only after both sides passed, so a refused size leaves the previous pair untouched.
    width = static_cast<int>(*w);
    height = static_cast<int>(*h);
    return true;
}

// "none" or a list of distinct counts in increasing order.
bool readScaling(const std::string& text, std::vector<int>& counts)
{
    // Cleared first, so that `none` returns true with an empty list, which is how BenchOptions
    // says there is no scaling run.
    counts.clear();
    if (text == "none")
        return true;
    for (const std::string& item : CommandLine::commaList(text)) {
        const std::optional<long> count = CommandLine::wholeNumber(item, 0, MaxExtraMonsters);
        // Comparing with the last accepted count enforces order and distinctness at once:
        // `0,50,50` stops at the second 50, since 50 <= 50. The test for empty comes first because
        // back() on an empty vector is undefined.
        if (!count || (!counts.empty() && *count <= counts.back()))
            return false;
        counts.push_back(static_cast<int>(*count));
    }
    return true;
}

// Milliseconds above 0, in digits and at most one point.
bool readFloor(const std::string& text, double& milliseconds)
{
    // The characters are checked before strtod, which would otherwise accept a sign, an exponent,
    // `inf` or `nan`, or stop quietly at trailing letters. `0.05` passes; `-1`, `1e3` and `1.2.3`
    // do not.
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos ||
        std::count(text.begin(), text.end(), '.') > 1)
        return false;
    milliseconds = std::strtod(text.c_str(), nullptr);
    // A lone `.` gets through the character check, but strtod converts nothing and returns 0, so
    // it is refused here along with `0`. That keeps 0 in BenchOptions::frameFloor free to mean
    // that the floor is measured.
    return milliseconds > 0.0;
}

// What the pictures are saved as: "PNG" (or "TGA" where the build has no PNG library).
std::string pictureKind()
{
    std::string kind = PictureFile::extension();
    for (char& c : kind)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return kind;
}

// A value that must not be empty, such as a file or a folder.
std::function<bool(const std::string&)> into(std::string& field)
{
    // The callback refers to field and does not copy it, so it must not be called once the object
    // holding the field is gone. The text is stored before the test, and the returned false
    // refuses an empty one.
    return [&field](const std::string& text) {
        field = text;
        return !text.empty();
    };
}

// The flags that do not map onto one field of BenchOptions.
struct Switches {
    // Both negate a field that is true by default; parseBenchOptions turns them into measure and
    // validate once it has checked the pair.
    bool validateOnly = false;
    bool noValidate = false;
};

// The options of a measuring run. A subcommand with files of its own (such as one comparing result files)
// is added beside them to the same App and reads into its own fields.
void addRunOptions(CLI::App& app, BenchOptions& o, Switches& switches)
{
    CommandLine::value(app, "--level", "FILE|N",
                       "level file, or N for the staged CastleLevelN.txt; repeatable\n"
                       "(default: the standard run, both castle levels and the shipped demo)",
                       "a level file or a level number",
                       [&o](const std::string& text) {
                           o.levels.push_back(text);
                           return !text.empty();
                       })
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    CommandLine::number(app, "--frames", o.frames, 1, MaxFrames, "measured frames per configuration");
    CommandLine::number(app, "--warmup", o.warmup, 0, MaxFrames, "frames drawn before measuring");
    CommandLine::value(app, "--modes", "1,2,3,4,5,indexed,shader",
                       "render modes: 1 immediate, 2 vertex arrays, 3 buffer objects,\n"
                       "4 display lists, 5 no model geometry; reference paths: indexed\n"
                       "(one buffer per key frame, 16-bit indices), shader (GLSL, two key\n"
                       "frames blended) (default all of them)",
                       "distinct render modes from 1 to 5 or reference paths indexed and shader, comma-separated",
                       [&o](const std::string& text) { return readModes(text, o.modes); });
    CommandLine::value(app, "--culling", "on|off|both", "frustum culling settings to measure (default both)",
                       "on, off or both", [&o](const std::string& text) { return readSettings(text, o.culling); });
    // The default shown in the help is put together from the values o holds at this moment, so o
    // has to arrive with its initial values for the text to be right, here 1024x600.
    CommandLine::value(app, "--size", "WxH",
                       "window size in pixels (default " + std::to_string(o.width) + "x" +
                           std::to_string(o.height) + ")",
                       "WIDTHxHEIGHT, each from 256 to 8192",
                       [&o](const std::string& text) { return readSize(text, o.width, o.height); });
    CommandLine::value(app, "--scaling", "N,N,...|none",
                       "extra monsters for the scaling run, culling off\n(default 0,50,200,800)",
                       "increasing monster counts, comma-separated, or none",
                       [&o](const std::string& text) { return readScaling(text, o.scaling); });
    CommandLine::value(app, "--demo", "FILE",
                       "also replay the demo as a workload, whole, once per configuration;\n"
                       "alone (without --level) it is the only workload",
                       "a demo file", into(o.demoFile));
    CommandLine::value(app, "--passes", "N", "replay only the first N passes of the demo (default all)",
                       "a whole number from 1 to " + std::to_string(MaxFrames), [&o](const std::string& text) {
                           // The range starts at 1, so 0 cannot be typed and stays the sign for
                           // all passes. value_or(0) only gives the assignment a value when
                           // reading failed; the returned false then refuses the option.
                           const std::optional<long> passes = CommandLine::wholeNumber(text, 1, MaxFrames);
                           o.passes = static_cast<int>(passes.value_or(0));
                           return passes.has_value();
                       });
    CommandLine::number(app, "--rounds", o.rounds, 1, MaxRounds,
                        "replay the demo N times per configuration, every round in the\n"
                        "reverse order of the one before; a pass's time is the median of\nits rounds");
    CommandLine::flag(app, "--blend", o.blend, "the shader path blends each key frame into the next by time");
    CommandLine::value(app, "--out", "DIR",
                       "folder for results.json, frames.csv, results.md and the charts\n(default " + o.outputFolder +
                           ", in the folder the bench was started from)",
                       "a folder", into(o.outputFolder));
    CommandLine::value(app, "--results", "FILE",
                       "the result file (docs/result-file.md) elsewhere than results.json\nin the output folder",
                       "a file", into(o.resultsFile));
    CommandLine::value(app, "--seed", "N", "seed of the random generator (default " + std::to_string(o.seed) + ")",
                       "a whole number from 0 to 2147483647", [&o](const std::string& text) {
                           // The bound is the largest signed 32-bit value: it fits a long even
                           // where that has 32 bits, as on Windows, and converts to unsigned
                           // unchanged.
                           const std::optional<long> seed = CommandLine::wholeNumber(text, 0, 2147483647L);
                           o.seed = static_cast<unsigned>(seed.value_or(0));
                           return seed.has_value();
                       });
    CommandLine::number(app, "--validate-frames", o.validateFrames, 1, MaxFrames,
                        "frames compared pixel by pixel across modes 1 to 4");
    CommandLine::number(app, "--mirror-tolerance", o.mirrorPixels, 0, MaxMirrorPixels,
                        "pixels a frame of the demo may differ from mode 1's where a pool\nmirrors a figure, which "
                        "llvmpipe rasterizes with other rounding from\nmode to mode; 0 on an implementation that "
                        "draws the same bits in\nevery mode");
    CommandLine::flag(app, "--validate-only", switches.validateOnly, "compare the modes and stop");
    CommandLine::flag(app, "--no-validate", switches.noValidate, "measure without comparing the modes");
    CommandLine::flag(app, "--pictures", o.pictures,
                      "save the compared frames of mode 1 as " + pictureKind() + " files in the output\nfolder");
    CLI::Option* xvfb =
        CommandLine::flag(app, "--xvfb", o.ownDisplay, "draw on a private virtual display even when DISPLAY is set");
    // Where there are none it is still read, so that it is refused in one line saying why, but not offered.
    if (!BenchHost::offersPrivateDisplays())
        xvfb->group("");
    // Only the flag is recorded here. Its own defaults for --modes and --culling depend on whether
    // those were given, which is known only after the whole line has been read, so
    // parseBenchOptions sets them.
    CommandLine::flag(app, "--anatomy", o.anatomy,
                      "take the frame apart instead: what each part of it costs (each\n"
                      "left out in turn from the same frame drawn again) and its\n"
                      "fragments per pixel, on the camera walk (--frames frames) and the\n"
                      "demo (--frames passes spread over it), in the first of --modes and\n"
                      "--culling (default 4 and on)");
    CommandLine::value(app, "--savings", "on|off|both",
                       "take apart the frame with its savings (off-screen pool\n"
                       "reflections, none for a pool out of view, no surface out of view),\n"
                       "without them, or both (default on)",
                       "on, off or both", [&o](const std::string& text) { return readSettings(text, o.savings); });
    CommandLine::value(app, "--frame-floor", "MS",
                       "the timing checks fail for any frame faster than MS milliseconds\n"
                       "(default: what reading back one pixel costs, measured at the start)",
                       "milliseconds above 0", [&o](const std::string& text) { return readFloor(text, o.frameFloor); });
}

// dunmor-bench compare: result files instead of a run.
void addCompare(CLI::App& app, BenchOptions& o)
{
    CLI::App& compare = *app.add_subcommand(
        "compare", "compare result files, perhaps from other machines: each file's median per path\n"
                   "and its ratio to the first file's, each file's order of the paths, and what\n"
                   "is not in every file; writes comparison.md and comparison.svg");
    // expected(-1) takes any number of files and required() demands at least one; that two are
    // needed is checked in parseBenchOptions. Their order matters, as the ratios are taken to the
    // first file's.
    CommandLine::value(compare, "FILES", "", "result files (results.json of runs), two or more", "a result file",
                       [&o](const std::string& text) {
                           o.compare.files.push_back(text);
                           return !text.empty();
                       })
        ->required()
        ->expected(-1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    // Separate from the --out of a measuring run: it fills compare.outFolder, leaves outputFolder
    // alone and, as an option of the subcommand, is not seen by givenOptions.
    CommandLine::value(compare, "--out", "DIR",
                       "folder for comparison.md and comparison.svg (default the first\nfile's folder)",
                       "a folder", into(o.compare.outFolder));
}

// dunmor-bench rank: the results kept for several implementations instead of a run.
void addRank(CLI::App& app, BenchOptions& o)
{
    CLI::App& rank = *app.add_subcommand(
        "rank", "rank the paths on several GL implementations from the results kept for\n"
                "each in a folder named after it: results.json of a bench run and\n"
                "timedemo*.json of timed replays; prints the tables");
    CommandLine::value(rank, "FOLDERS", "", "folders of kept results, one per implementation", "a folder",
                       [&o](const std::string& text) {
                           o.rank.folders.push_back(text);
                           return !text.empty();
                       })
        ->required()
        ->expected(-1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    CommandLine::value(rank, "--update", "PAGE",
                       "also write the tables into the generated blocks of PAGE\n(repeatable)", "a file",
                       [&o](const std::string& text) {
                           o.rank.pages.push_back(text);
                           return !text.empty();
                       })
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

// dunmor-bench trim: one result file written again, smaller.
void addTrim(CLI::App& app, BenchOptions& o)
{
    CLI::App& trim = *app.add_subcommand(
        "trim", "write a result file again without the times of every frame, for keeping:\n"
                "the figures made from them and the context stay");
    // Positional arguments are filled in the order they are added, so IN has to stay ahead of OUT:
    // `trim a.json b.json` reads a.json and writes b.json.
    CommandLine::value(trim, "IN", "", "the result file", "a result file", into(o.trim.in))->required();
    CommandLine::value(trim, "OUT", "", "the file to write", "a file", into(o.trim.out))->required();
}

CommandLine benchCommandLine(BenchOptions& options, Switches& switches)
{
    CommandLine line("dunmor-bench", "Draws the same frames of a level in every render mode and culling setting "
                                     "with the game's own\nframe code and reports frame times, triangle rates and "
                                     "load figures. Without --level or --demo\nit makes the standard run: both "
                                     "castle levels and the shipped demo, every path,\nculling on and off, in "
                                     "fewer frames than the defaults below.");
    addRunOptions(line.app(), options, switches);
    addCompare(line.app(), options);
    addRank(line.app(), options);
    addTrim(line.app(), options);
    // No subcommand means a measuring run, hence the minimum of 0; the maximum of 1 keeps two from
    // being chosen in one call.
    line.app().require_subcommand(0, 1);
    return line;
}

// The options of a run that were given, by name.
std::set<std::string> givenOptions(const CLI::App& app)
{
    // Counts tell what was typed, which values cannot: `--frames 120` equals the default. Only the
    // options of app itself are listed, not those of its subcommands. The set sorts the names, so
    // its first element is the first by spelling, not the first typed.
    std::set<std::string> given;
    for (const CLI::Option* option : app.get_options())
        if (option->count() > 0)
            given.insert(option->get_name());
    return given;
}

} // namespace

// ok stays false until the last step, so each early return hands back a refusal with its reason in
// error. A request for help passes over the checks on the subcommands and ends with ok true, help
// set and the text in helpText.
ParsedOptions parseBenchOptions(const std::vector<std::string>& arguments)
{
    ParsedOptions parsed;
    BenchOptions& options = parsed.options;
    Switches switches;
    // Declared after the objects its callbacks refer to and so destroyed before them.
    CommandLine line = benchCommandLine(options, switches);
    const CommandLine::Outcome outcome = line.read(arguments);
    if (outcome == CommandLine::Outcome::Refused) {
        parsed.error = line.error();
        return parsed;
    }
    if (switches.validateOnly && switches.noValidate) {
        parsed.error = "--validate-only and --no-validate leave nothing to do";
        return parsed;
    }
    options.help = outcome == CommandLine::Outcome::Help;
    if (options.help)
        parsed.helpText = line.help();
    const std::set<std::string> given = givenOptions(line.app());
    options.comparing = line.app().got_subcommand("compare");
    // `--warmup 5 --frames 10 compare a b` is refused and names --frames, the first in sorted
    // order. The test for empty has to precede begin(), which must not be dereferenced on an empty
    // set.
    if (options.comparing && !given.empty() && !options.help) {
        parsed.error = "compare reads result files and takes none of a run's options: " + *given.begin();
        return parsed;
    }
    if (options.comparing && options.compare.files.size() < 2 && !options.help) {
        parsed.error = "compare needs two result files or more";
        return parsed;
    }
    options.ranking = line.app().got_subcommand("rank");
    options.trimming = line.app().got_subcommand("trim");
    // The list copies both flags when the loop starts, so they have to be set before it.
    for (const auto& [verb, chosen] : {std::pair{"rank", options.ranking}, std::pair{"trim", options.trimming}})
        if (chosen && !given.empty() && !options.help) {
            parsed.error = std::string(verb) + " reads result files and takes none of a run's options: " + *given.begin();
            return parsed;
        }
    // Having refused the two switches together above, at least one of these fields is true from
    // here on.
    options.measure = !switches.validateOnly;
    options.validate = !switches.noValidate;
    // The anatomy takes the game's own frame apart unless told otherwise.
    if (options.anatomy && line.app().count("--modes") == 0)
        options.modes = {DrawPath::DisplayLists};
    // Asks for the count and not the value: a typed `--culling both` equals the default, yet has
    // to stay as given.
    if (options.anatomy && line.app().count("--culling") == 0)
        options.culling = {true};
    // With neither --level nor --demo a run still needs a workload. The anatomy gets level 1, the
    // staged CastleLevel1.txt; otherwise the standard run is applied, and it receives the given
    // names because a typed value may equal a default.
    if (options.levels.empty() && options.demoFile.empty() && !options.comparing && !options.ranking &&
        !options.trimming) {
        if (options.anatomy)
            options.levels.push_back("1");
        else
            StandardRun::apply(options, given);
    }
    parsed.ok = true;
    return parsed;
}

// Nothing is parsed here. The fresh locals give the callbacks something to refer to and the texts
// their untouched defaults, and they outlive the temporary parser.
std::string benchUsage()
{
    BenchOptions options;
    Switches switches;
    return benchCommandLine(options, switches).usage();
}

std::string benchHelpText()
{
    BenchOptions options;
    Switches switches;
    return benchCommandLine(options, switches).help();
}
