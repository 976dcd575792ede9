/*
 * Feeds lists of words to parseBenchOptions and checks the ok flag, the error and the options it
 * gives back. Two tables carry most of the cases: each row of the first must be refused with a
 * one-line error, and each row of the second must be accepted and then pass its own check.
 * Separate tests pin what is filled in when no workload, a level, a demo or the anatomy is named.
 * The last test holds the synopsis, the help texts and the performance page to the same set of
 * option names. The parser is called in-process, so no bench is started here.
 */
#include "BenchOptions.h"
#include "StandardRun.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>

namespace {

// One refused command line. The text in errorMentions need only occur somewhere in the error, so a
// row can pin a whole phrase or, where the wording is left open, just the option's name.
struct BadArguments {
    // Becomes the last part of the test's name through the generator at the end of the table, so
    // it must be unique there and made of letters and digits.
    const char* name;
    // The words after the program's name, one element each. No shell splits or drops them, so an
    // empty string is an argument of its own, as in EmptyLevel.
    std::vector<std::string> arguments;
    const char* errorMentions;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the struct. Without it a failing row would be shown as a dump of its bytes.
void PrintTo(const BadArguments& bad, std::ostream* out)
{
    *out << bad.name;
}

class RefusedOptions : public testing::TestWithParam<BadArguments> {};

TEST_P(RefusedOptions, NameTheOffendingOption)
{
    const ParsedOptions parsed = parseBenchOptions(GetParam().arguments);
    EXPECT_FALSE(parsed.ok);
    // find gives npos when the text is absent. The whole error is streamed so that a changed
    // wording can be read straight from the failure.
    EXPECT_NE(parsed.error.find(GetParam().errorMentions), std::string::npos) << parsed.error;
}

// The rows go by the kind of mistake: unknown words, missing values, values out of range, lists
// with gaps or repeats, flags given a value, and subcommands with too few files or with a run's
// options. NegativeWarmup and NegativeWarmupApart show that "-1" is judged as a value in both
// spellings and not taken for an option. The two reference paths go by name: 6 and 7 are refused
// where "indexed" and "shader" are accepted. Scaling counts may not go down, so "50,0" is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedOptions,
    testing::Values(BadArguments{"Unknown", {"--fast"}, "unknown or misplaced option --fast"},
                    BadArguments{"Positional", {"castle.txt"}, "unexpected argument castle.txt"},
                    BadArguments{"MissingValue", {"--level", "1", "--frames"}, "--frames: 1 required N missing"},
                    BadArguments{"ZeroFrames", {"--frames", "0"}, "bad value '0' for --frames"},
                    BadArguments{"NegativeWarmup", {"--warmup=-1"}, "bad value '-1' for --warmup"},
                    BadArguments{"NegativeWarmupApart", {"--warmup", "-1"}, "bad value '-1' for --warmup"},
                    BadArguments{"TrailingLetters", {"--frames", "12x"}, "bad value '12x' for --frames"},
                    BadArguments{"Hexadecimal", {"--frames", "0x10"}, "bad value '0x10' for --frames"},
                    BadArguments{"HugeNumber", {"--frames", "99999999999"}, "--frames"},
                    BadArguments{"TooManyRounds", {"--rounds", "101"}, "from 1 to 100"},
                    BadArguments{"ModeSix", {"--modes", "1,6"}, "--modes"},
                    BadArguments{"ModeTwice", {"--modes", "2,2"}, "--modes"},
                    BadArguments{"ReferencePathTwice", {"--modes", "indexed,1,indexed"}, "--modes"},
                    BadArguments{"ReferencePathByNumber", {"--modes", "7"}, "--modes"},
                    BadArguments{"UnknownPath", {"--modes", "vbo"}, "--modes"},
                    BadArguments{"NoPasses", {"--passes", "0"}, "--passes"},
                    BadArguments{"NegativeMirrorTolerance", {"--mirror-tolerance", "-1"}, "--mirror-tolerance"},
                    BadArguments{"EmptyDemo", {"--demo="}, "--demo"},
                    BadArguments{"EmptyLevel", {"--level", ""}, "--level"},
                    BadArguments{"EmptyMode", {"--modes", "1,,3"}, "--modes"},
                    BadArguments{"TrailingComma", {"--modes", "1,"}, "--modes"},
                    BadArguments{"Culling", {"--culling", "yes"}, "--culling"},
                    BadArguments{"Savings", {"--savings", "ON"}, "--savings"},
                    BadArguments{"SizeWithoutX", {"--size", "1024"}, "--size"},
                    BadArguments{"TinyWindow", {"--size", "10x10"}, "--size"},
                    BadArguments{"ScalingDown", {"--scaling", "50,0"}, "--scaling"},
                    BadArguments{"ScalingWord", {"--scaling", "many"}, "--scaling"},
                    BadArguments{"ScalingTrailingComma", {"--scaling", "0,50,"}, "--scaling"},
                    BadArguments{"EmptyOut", {"--out="}, "--out"},
                    BadArguments{"ZeroFloor", {"--frame-floor", "0"}, "--frame-floor"},
                    BadArguments{"NegativeFloor", {"--frame-floor=-1"}, "--frame-floor"},
                    BadArguments{"FloorWithUnit", {"--frame-floor", "2ms"}, "--frame-floor"},
                    BadArguments{"FloorOfTwoPoints", {"--frame-floor", "1.2.3"}, "--frame-floor"},
                    BadArguments{"FlagWithValue", {"--xvfb=1"}, "--xvfb takes no value"},
                    BadArguments{"FlagWithTrue", {"--blend=true"}, "--blend takes no value"},
                    BadArguments{"NothingToDo", {"--validate-only", "--no-validate"}, "leave nothing to do"},
                    BadArguments{"EmptyResults", {"--results="}, "--results"},
                    BadArguments{"CompareOneFile", {"compare", "a.json"}, "compare needs two result files or more"},
                    BadArguments{"CompareNothing", {"compare"}, "FILES"},
                    BadArguments{"CompareWithARunsOption", {"--frames", "3", "compare", "a.json", "b.json"},
                                 "compare reads result files and takes none of a run's options: --frames"},
                    BadArguments{"CompareWithAnUnknownOption", {"compare", "a.json", "b.json", "--turbo"},
                                 "unknown or misplaced option --turbo"},
                    BadArguments{"RankNothing", {"rank"}, "FOLDERS"},
                    BadArguments{"RankWithARunsOption", {"--frames", "3", "rank", "llvmpipe"},
                                 "rank reads result files and takes none of a run's options: --frames"},
                    BadArguments{"RankUpdatingNothing", {"rank", "llvmpipe", "--update"}, "--update"},
                    BadArguments{"TrimOneFile", {"trim", "in.json"}, "OUT"},
                    BadArguments{"TrimWithARunsOption", {"--scaling", "none", "trim", "in.json", "out.json"},
                                 "trim reads result files and takes none of a run's options: --scaling"}),
    [](const testing::TestParamInfo<BadArguments>& info) { return std::string(info.param.name); });

// A refusal is one line: main prints it after the tool's name, and the synopsis below it.
TEST_P(RefusedOptions, InOneLine)
{
    // This test shares the table above, so a row added there is held to both rules at once.
    const ParsedOptions parsed = parseBenchOptions(GetParam().arguments);
    // An empty error would also pass the search for a newline below, so it is ruled out first.
    EXPECT_FALSE(parsed.error.empty());
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << parsed.error;
}

// One accepted command line with a check of its own. The rows look at different fields, so a
// function takes the place of an expected value, and a row can hold one expectation or several.
struct GoodArguments {
    const char* name;
    std::vector<std::string> arguments;
    // Called only once the parse has succeeded. The rows use EXPECT rather than ASSERT, so one
    // failure reports each field that is off.
    std::function<void(const BenchOptions&)> check;
};

// Prints the name for the row, as a std::function has no readable form.
void PrintTo(const GoodArguments& good, std::ostream* out)
{
    *out << good.name;
}

class AcceptedOptions : public testing::TestWithParam<GoodArguments> {};

TEST_P(AcceptedOptions, SetWhatTheyName)
{
    const ParsedOptions parsed = parseBenchOptions(GetParam().arguments);
    // Stops at a refusal. Running the row's check on the options of a failed parse would bury the
    // parser's error under failures that follow from it.
    ASSERT_TRUE(parsed.ok) << parsed.error;
    GetParam().check(parsed.options);
}

// An option with one value keeps the last one given: --frames 5 and then 7 leaves 7. --level and
// --update collect instead, in the order given and with repeats kept, so levels 2, 1, 2 stay three
// entries. A leading zero does not make a number octal: "010" is ten, not eight.
INSTANTIATE_TEST_SUITE_P(
    Table, AcceptedOptions,
    testing::Values(
        GoodArguments{"LastValueCounts", {"--frames", "5", "--frames", "7"},
                      [](const BenchOptions& o) { EXPECT_EQ(o.frames, 7); }},
        GoodArguments{"LevelsInOrder", {"--level", "2", "--level", "1", "--level", "2"},
                      [](const BenchOptions& o) { EXPECT_EQ(o.levels, (std::vector<std::string>{"2", "1", "2"})); }},
        GoodArguments{"ZeroIsAScalingCount", {"--scaling", "0"},
                      [](const BenchOptions& o) { EXPECT_EQ(o.scaling, std::vector<int>{0}); }},
        GoodArguments{"LargestWindow", {"--size", "8192x256"},
                      [](const BenchOptions& o) {
                          // The width stands before the x and the height after it. Two unequal
                          // numbers would show a swap that a square window would hide.
                          EXPECT_EQ(o.width, 8192);
                          EXPECT_EQ(o.height, 256);
                      }},
        GoodArguments{"LeadingZeros", {"--frames", "010"}, [](const BenchOptions& o) { EXPECT_EQ(o.frames, 10); }},
        GoodArguments{"NoValidate", {"--no-validate"},
                      [](const BenchOptions& o) {
                          // --no-validate takes away the validation alone and leaves the measuring
                          // on. Together with --validate-only nothing would remain, and that pair
                          // is a row of the refused table.
                          EXPECT_FALSE(o.validate);
                          EXPECT_TRUE(o.measure);
                      }},
        GoodArguments{"Help", {"--frames", "5", "-h"}, [](const BenchOptions& o) { EXPECT_TRUE(o.help); }},
        GoodArguments{"ResultsElsewhere", {"--level", "1", "--results", "runs/today.json"},
                      [](const BenchOptions& o) { EXPECT_EQ(o.resultsFile, "runs/today.json"); }},
        GoodArguments{"CompareFiles", {"compare", "a.json", "b.json", "c.json", "--out", "charts"},
                      [](const BenchOptions& o) {
                          // After the subcommand, --out fills compare.outFolder. In a run the same
                          // option fills outputFolder.
                          EXPECT_TRUE(o.comparing);
                          // A command line that names no workload is otherwise taken for the
                          // standard run, so a subcommand has to keep this flag off.
                          EXPECT_FALSE(o.standard) << "a comparison runs nothing";
                          EXPECT_EQ(o.compare.files, (std::vector<std::string>{"a.json", "b.json", "c.json"}));
                          EXPECT_EQ(o.compare.outFolder, "charts");
                      }},
        GoodArguments{"RankFolders", {"rank", "kept/llvmpipe", "kept/virgl", "--update", "a.md", "--update", "b.md"},
                      [](const BenchOptions& o) {
                          EXPECT_TRUE(o.ranking);
                          EXPECT_FALSE(o.standard) << "a ranking runs nothing";
                          EXPECT_EQ(o.rank.folders, (std::vector<std::string>{"kept/llvmpipe", "kept/virgl"}));
                          // Each --update adds one page and the order is kept. The folders are the
                          // words without an option, collected apart from the pages.
                          EXPECT_EQ(o.rank.pages, (std::vector<std::string>{"a.md", "b.md"}));
                      }},
        GoodArguments{"TrimFile", {"trim", "in.json", "out.json"},
                      [](const BenchOptions& o) {
                          EXPECT_TRUE(o.trimming);
                          EXPECT_FALSE(o.standard);
                          // The first name goes to in and the second to out. Two different names
                          // show that the positions are not swapped.
                          EXPECT_EQ(o.trim.in, "in.json");
                          EXPECT_EQ(o.trim.out, "out.json");
                      }},
        // The anatomy takes the game's own frame apart unless the paths or the culling are named.
        GoodArguments{"AnatomyOfTheGamesFrame", {"--anatomy"},
                      [](const BenchOptions& o) {
                          // One path, one culling and one savings setting make a single
                          // configuration, where a level without --anatomy gets seven paths and
                          // both cullings.
                          EXPECT_EQ(o.modes, std::vector<DrawPath>{DrawPath::DisplayLists});
                          EXPECT_EQ(o.culling, std::vector<bool>{true});
                          EXPECT_EQ(o.savings, std::vector<bool>{true});
                      }},
        GoodArguments{"AnatomyOfNamedPaths", {"--anatomy", "--modes", "2,shader", "--culling", "off", "--savings",
                                              "both"},
                      [](const BenchOptions& o) {
                          // Numbers and names may be mixed in one list, and the order given is
                          // kept. "off" becomes a list holding false alone, and "both" becomes
                          // true followed by false.
                          EXPECT_EQ(o.modes, (std::vector<DrawPath>{DrawPath::DrawArrays, DrawPath::Shader}));
                          EXPECT_EQ(o.culling, std::vector<bool>{false});
                          EXPECT_EQ(o.savings, (std::vector<bool>{true, false}));
                      }}),
    [](const testing::TestParamInfo<GoodArguments>& info) { return std::string(info.param.name); });

// --xvfb is an option but names no workload, so the parse falls to the standard run. The counts
// are compared with the constants of StandardRun, not with literals, so they can be tuned there
// without touching this test.
TEST(BenchOptions, WithoutAWorkloadTheStandardRunMeasuresBothLevelsAndTheDemoInFewerFrames)
{
    const ParsedOptions parsed = parseBenchOptions({"--xvfb"});
    ASSERT_TRUE(parsed.ok);
    const BenchOptions& o = parsed.options;
    EXPECT_TRUE(o.standard);
    EXPECT_EQ(o.levels, (std::vector<std::string>{"1", "2"}));
    EXPECT_TRUE(o.demoFile.empty()) << "the shipped demo is found beside the program";
    EXPECT_EQ(o.modes.size(), 7u);
    EXPECT_EQ(o.culling, (std::vector<bool>{true, false}));
    EXPECT_EQ(o.frames, StandardRun::Frames);
    EXPECT_EQ(o.warmup, StandardRun::Warmup);
    EXPECT_EQ(o.validateFrames, StandardRun::ValidateFrames);
    EXPECT_EQ(o.passes, StandardRun::DemoPasses);
    EXPECT_EQ(o.rounds, StandardRun::DemoRounds);
    // The standard run has no scaling unless it is asked for. The counts 0, 50, 200 and 800 belong
    // to a run with a named level.
    EXPECT_TRUE(o.scaling.empty());
    EXPECT_TRUE(o.validate);
    EXPECT_TRUE(o.measure);

    // Counts given on the command line stay; the rest are the standard run's.
    const ParsedOptions shorter = parseBenchOptions({"--frames", "3", "--passes", "20", "--scaling", "0,6"});
    ASSERT_TRUE(shorter.ok);
    // Counts, passes and scaling change how much is measured but not what, so the run is still the
    // standard one.
    EXPECT_TRUE(shorter.options.standard);
    EXPECT_EQ(shorter.options.frames, 3);
    EXPECT_EQ(shorter.options.passes, 20);
    EXPECT_EQ(shorter.options.scaling, (std::vector<int>{0, 6}));
    EXPECT_EQ(shorter.options.warmup, StandardRun::Warmup);
    // The anatomy alone still takes castle level 1 apart.
    const ParsedOptions anatomy = parseBenchOptions({"--anatomy"});
    ASSERT_TRUE(anatomy.ok);
    // --anatomy names no level either, yet it does not start the standard run: one level is filled
    // in instead of two levels and the demo.
    EXPECT_FALSE(anatomy.options.standard);
    EXPECT_EQ(anatomy.options.levels, std::vector<std::string>{"1"});
}

// These defaults are pinned as literals, so a change to one of them has to be made here too.
// Counted as the short run of the program's tests counts them, they make 7 x 2 walks and 7 x 3
// scaling runs, 35 configurations for one level, since 0 extra monsters is no run of its own.
TEST(BenchOptions, AGivenLevelIsMeasuredInEveryModeBothCullingsAndTheScalingCounts)
{
    const ParsedOptions parsed = parseBenchOptions({"--level", "1"});
    ASSERT_TRUE(parsed.ok);
    const BenchOptions& o = parsed.options;
    EXPECT_FALSE(o.standard);
    EXPECT_EQ(o.levels, std::vector<std::string>{"1"});
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.warmup, 15);
    EXPECT_EQ(o.modes, (std::vector<DrawPath>{DrawPath::Immediate, DrawPath::DrawArrays, DrawPath::DrawArraysAndVBO,
                                              DrawPath::DisplayLists, DrawPath::GLCommands, DrawPath::Indexed,
                                              DrawPath::Shader}));
    EXPECT_TRUE(o.demoFile.empty());
    EXPECT_EQ(o.passes, 0);
    EXPECT_FALSE(o.blend);
    EXPECT_EQ(o.culling, (std::vector<bool>{true, false}));
    EXPECT_EQ(o.scaling, (std::vector<int>{0, 50, 200, 800}));
    EXPECT_EQ(o.width, 1024);
    EXPECT_EQ(o.height, 600);
    EXPECT_TRUE(o.validate);
    EXPECT_TRUE(o.measure);
    // An explicit --frame-floor 0 is refused by the table above, which leaves 0 free to mean that
    // no floor was given.
    EXPECT_EQ(o.frameFloor, 0.0) << "the measured readback";
}

// Mixes "--name=value" with "--name value" on one command line. --level appears in both spellings
// and both end up in the same list; the blank in the second name is kept, because an element is
// never split.
TEST(BenchOptions, ReadsEveryValueInBothSpellings)
{
    const ParsedOptions parsed =
        parseBenchOptions({"--level", "2", "--level=maps/My Level.txt", "--frames=12", "--warmup", "0", "--modes",
                           "4,shader,1,indexed", "--culling=off", "--size", "800x480", "--scaling", "none", "--out", "results",
                           "--seed", "7", "--validate-only", "--xvfb", "--demo", "castles.dmo", "--passes=600",
                           "--blend", "--mirror-tolerance", "0", "--frame-floor", "2.5"});
    ASSERT_TRUE(parsed.ok) << parsed.error;
    const BenchOptions& o = parsed.options;
    EXPECT_EQ(o.levels, (std::vector<std::string>{"2", "maps/My Level.txt"}));
    EXPECT_EQ(o.frames, 12);
    EXPECT_EQ(o.warmup, 0);
    // The order given is kept, not the numeric one: "4,shader,1,indexed" puts display lists first
    // and immediate mode third.
    EXPECT_EQ(o.modes,
              (std::vector<DrawPath>{DrawPath::DisplayLists, DrawPath::Shader, DrawPath::Immediate, DrawPath::Indexed}));
    EXPECT_EQ(o.culling, std::vector<bool>{false});
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 480);
    // "none" empties the list, whereas "0" leaves a list with the single count 0.
    EXPECT_TRUE(o.scaling.empty());
    EXPECT_EQ(o.outputFolder, "results");
    EXPECT_EQ(o.seed, 7u);
    // --validate-only is the mirror of --no-validate: it switches the measuring off and leaves the
    // validation on.
    EXPECT_FALSE(o.measure);
    EXPECT_TRUE(o.validate);
    EXPECT_TRUE(o.ownDisplay);
    EXPECT_EQ(o.demoFile, "castles.dmo");
    EXPECT_EQ(o.passes, 600);
    EXPECT_TRUE(o.blend);
    // Zero is a valid tolerance; the refused table has -1 for the value below it.
    EXPECT_EQ(o.mirrorPixels, 0);
    EXPECT_EQ(o.frameFloor, 2.5);
}

TEST(BenchOptions, ADemoAloneIsTheOnlyWorkloadAndWithLevelsIsAnother)
{
    const ParsedOptions alone = parseBenchOptions({"--demo", "castles.dmo"});
    ASSERT_TRUE(alone.ok) << alone.error;
    // Naming a demo keeps the two castle levels of the standard run from being filled in. A level
    // is then measured beside the demo only if it is named as well.
    EXPECT_TRUE(alone.options.levels.empty());
    const ParsedOptions both = parseBenchOptions({"--demo", "castles.dmo", "--level", "2"});
    ASSERT_TRUE(both.ok) << both.error;
    EXPECT_EQ(both.options.levels, std::vector<std::string>{"2"});
}

// The options paragraph of the performance page names every option the help lists, and nothing else that
// looks like an option of the bench is in the synopsis.
TEST(BenchOptions, ThePerformancePageNamesEveryOptionOfTheSynopsis)
{
    // The path starts from the source folder, so the page is found wherever the test is started. A
    // page that cannot be opened leaves the text empty, and each option then fails below by name.
    std::ifstream page(std::string(DUNMOR_SOURCE_DIR) + "/docs/performance.md");
    std::ostringstream text;
    text << page.rdbuf();
    const std::string usage = benchUsage();
    // The match is greedy over lower-case letters and hyphens, so --mirror-tolerance is taken
    // whole, and a blank, a bracket or a capital ends it.
    static const std::regex option("--[a-z-]+");
    std::set<std::string> named;
    for (auto it = std::sregex_iterator(usage.begin(), usage.end(), option); it != std::sregex_iterator(); ++it)
        named.insert(it->str());
    // Keeps the loop below from passing on nothing: if the synopsis or the pattern changed so that
    // few names matched, this line fails.
    EXPECT_GE(named.size(), 20u) << usage;
    // The run's options and those of every subcommand, each in its own help.
    std::string optionLines;
    // --help after a subcommand returns that subcommand's own text in helpText instead of printing
    // it. Each text must contain "Options:", because substr throws on the npos that find would
    // give otherwise.
    for (const std::string& help : {benchHelpText(), parseBenchOptions({"compare", "--help"}).helpText,
                                    parseBenchOptions({"rank", "--help"}).helpText,
                                    parseBenchOptions({"trim", "--help"}).helpText})
        optionLines += help.substr(help.find("Options:"));
    for (const std::string& name : named) {
        // The backquote may touch the name on either side, so a name quoted together with its
        // value or with a short form before it counts too.
        EXPECT_TRUE(text.str().find("`" + name) != std::string::npos || text.str().find(name + "`") != std::string::npos)
            << name << " is not on docs/performance.md";
        // The characters around the name make this a match of the whole word: --validate-only does
        // not stand in for a shorter name. The comma covers a long name that follows a short one
        // directly.
        EXPECT_TRUE(optionLines.find(" " + name + " ") != std::string::npos ||
                    optionLines.find("," + name + " ") != std::string::npos)
            << name << " has no line in the help";
    }
}

} // namespace
