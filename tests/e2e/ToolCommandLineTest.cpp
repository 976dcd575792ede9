// The command lines of the asset generator, the soak, the model pictures and the picture diff, run as a
// person runs them: a bad one is refused in one line and the synopsis, with status 2, before the tool does
// anything else.
#include "processes/Subprocess.h"
#include "support/GameProcess.h"

#include <gtest/gtest.h>

namespace {

// One row of the refusal table: the command line to run and the words it must be answered with. A
// new case needs only a new row, as the test body reads everything from here.
struct ToolLine {
    const char* name;
    const char* tool;   // as it names itself
    const char* binary;
    // Without the program name: runTool puts the binary in front.
    std::vector<std::string> arguments;
    // Compared as a whole, so a change of wording in a tool has to be repeated here.
    const char* error;  // after "tool: "
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ToolLine; without it a failing row would be printed as raw bytes.
void PrintTo(const ToolLine& line, std::ostream* out)
{
    *out << line.name;
}

using ToolRun = Subprocess::Finished;

ToolRun runTool(const std::string& binary, const std::vector<std::string>& arguments)
{
    Subprocess::Options options;
    // The tests count and index the output as one list, whichever stream a tool writes to.
    options.mergeStderr = true;
    options.extraEnv = sanitizerEnvironment();
    // The binary takes the place of argv[0]: {"stage", "ten"} for the soak becomes {Soak, "stage",
    // "ten"}.
    std::vector<std::string> argv{binary};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return Subprocess::runToEnd(argv, options, std::chrono::seconds(60));
}

class ToolCommandLine : public testing::TestWithParam<ToolLine> {};

TEST_P(ToolCommandLine, IsRefusedInOneLineAndTheSynopsis)
{
    const ToolRun run = runTool(GetParam().binary, GetParam().arguments);
    EXPECT_EQ(run.status, 2);
    ASSERT_EQ(run.lines.size(), 2u) << testing::PrintToString(run.lines);
    EXPECT_EQ(run.lines[0], std::string(GetParam().tool) + ": " + GetParam().error);
    // rfind from position 0 matches only at the very start, and the space after the name keeps a
    // longer tool name from passing.
    EXPECT_EQ(run.lines[1].rfind(std::string("usage: ") + GetParam().tool + " ", 0), 0u) << run.lines[1];
}

const char* const Assetgen = DUNMOR_ASSETGEN_BINARY;
const char* const Soak = DUNMOR_SOAK_BINARY;
const char* const Modelshots = DUNMOR_MODELSHOTS_BINARY;
const char* const PictureDiff = DUNMOR_PICTURE_DIFF_BINARY;

// Numeric rows sit just outside their range: 0 and 65 for 1 to 64, -1 and 51 for 0 to 50, 6 for 1
// to 5. Both spellings, "--blur 51" and "--blur=-1", are covered. Row names become test names, so
// they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ToolCommandLine,
    testing::Values(
        ToolLine{"AssetgenWithoutStage", "dunmor-assetgen", Assetgen, {}, "STAGE is required"},
        ToolLine{"AssetgenNoDivisions", "dunmor-assetgen", Assetgen, {"--floor-divisions", "0", "stage"},
                 "bad value '0' for --floor-divisions: expected a whole number from 1 to 64"},
        ToolLine{"AssetgenTooManyDivisions", "dunmor-assetgen", Assetgen, {"stage", "--wall-divisions=65"},
                 "bad value '65' for --wall-divisions: expected a whole number from 1 to 64"},
        ToolLine{"AssetgenTwoStages", "dunmor-assetgen", Assetgen, {"stage", "other"}, "unexpected argument other"},
        ToolLine{"SoakWithoutSeconds", "dunmor-soak", Soak, {"stage"}, "SECONDS is required"},
        ToolLine{"SoakSecondsInWords", "dunmor-soak", Soak, {"stage", "ten"},
                 "bad value 'ten' for SECONDS: expected a whole number of seconds from 1"},
        ToolLine{"SoakNoSeconds", "dunmor-soak", Soak, {"stage", "0"},
                 "bad value '0' for SECONDS: expected a whole number of seconds from 1"},
        ToolLine{"SoakNegativeGrowth", "dunmor-soak", Soak, {"stage", "45", "-5"},
                 "bad value '-5' for GROWTH: expected a whole number of KiB"},
        ToolLine{"ModelshotsWithoutOutput", "dunmor-modelshots", Modelshots, {"stage"}, "OUTPUT is required"},
        ToolLine{"ModelshotsModeSix", "dunmor-modelshots", Modelshots, {"stage", "out", "6"},
                 "bad value '6' for MODE: expected a render mode from 1 to 5"},
        ToolLine{"ModelshotsUnknownOption", "dunmor-modelshots", Modelshots, {"stage", "out", "--mode", "2"},
                 "unknown or misplaced option --mode"},
        ToolLine{"PictureDiffOnePicture", "dunmor-picture-diff", PictureDiff, {"a.png"}, "ACTUAL.png is required"},
        ToolLine{"PictureDiffBlurTooWide", "dunmor-picture-diff", PictureDiff, {"--blur", "51", "a.png", "b.png"},
                 "bad value '51' for --blur: expected a whole number from 0 to 50"},
        ToolLine{"PictureDiffNegativeBlur", "dunmor-picture-diff", PictureDiff, {"--blur=-1", "a.png", "b.png"},
                 "bad value '-1' for --blur: expected a whole number from 0 to 50"},
        ToolLine{"PictureDiffFourPictures", "dunmor-picture-diff", PictureDiff, {"a.png", "b.png", "c.png", "d.png"},
                 "unexpected argument d.png"}),
    [](const testing::TestParamInfo<ToolLine>& info) { return std::string(info.param.name); });

// Runs outside the table: the filter ToolCommandLine.* selects this test but not the rows, which
// are named Table/ToolCommandLine.
TEST(ToolCommandLine, HelpShowsTheSynopsisAndSucceeds)
{
    for (const auto& [tool, binary] : std::vector<std::pair<std::string, const char*>>{
             {"dunmor-assetgen", Assetgen}, {"dunmor-soak", Soak}, {"dunmor-modelshots", Modelshots},
             {"dunmor-picture-diff", PictureDiff}}) {
        const ToolRun run = runTool(binary, {"--help"});
        EXPECT_EQ(run.status, 0) << tool;
        // Guards lines[0] below; a failure ends the whole test, so the tools later in the list are
        // not run.
        ASSERT_FALSE(run.lines.empty()) << tool;
        // Only the first line is checked, since help may go on after the synopsis, unlike a
        // refusal with its exact two lines.
        EXPECT_EQ(run.lines[0].rfind("usage: " + tool + " ", 0), 0u) << run.lines[0];
    }
}

} // namespace
