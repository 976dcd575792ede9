// dunmor-bench --anatomy run as a user runs it, once, on castle level 1 and a stretch of the shipped demo,
// with and without the frame's savings; its tables and CSV read back.

#include "processes/Subprocess.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace {

struct Row {
    double milliseconds = 0.0;
    double rasterized = 0.0;
    double passed = 0.0;
    double visible = 0.0;
};

// workload and savings ("CastleLevel1 on") -> part -> row
using Csv = std::map<std::string, std::map<std::string, Row>>;

Csv readCsv(const std::string& path)
{
    Csv csv;
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "workload,savings,part,milliseconds,share,rasterized,passed,visible");
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::istringstream fields(line);
        for (std::string field; std::getline(fields, field, ',');)
            f.push_back(field);
        EXPECT_GE(f.size(), 4u) << line;
        if (f.size() < 4)
            continue;
        Row row;
        row.milliseconds = std::stod(f[3]);
        if (f.size() == 8) {
            row.rasterized = std::stod(f[5]);
            row.passed = std::stod(f[6]);
            row.visible = std::stod(f[7]);
        }
        csv[f[0] + " " + f[1]][f[2]] = row;
    }
    return csv;
}

class AnatomyRun : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = std::make_unique<TempDir>();
        Subprocess::Options options;
        options.mergeStderr = true;
        Subprocess bench({DUNMOR_BENCH_BINARY, "--xvfb", "--anatomy", "--level", "1", "--demo",
                          std::string(DUNMOR_SOURCE_DIR) + "/data/Demos/castles.dmo", "--passes", "240", "--frames",
                          "8", "--warmup", "2", "--savings", "both", "--out", folder->path()},
                         options);
        status = bench.waitForExit(std::chrono::seconds(600));
        for (const std::string& line : bench.lines())
            output += line + "\n";
        csv = readCsv(folder->file("anatomy.csv"));
    }
    static void TearDownTestSuite() { folder.reset(); }

    static std::unique_ptr<TempDir> folder;
    static int status;
    static std::string output;
    static Csv csv;
};

std::unique_ptr<TempDir> AnatomyRun::folder;
int AnatomyRun::status = -1;
std::string AnatomyRun::output;
Csv AnatomyRun::csv;

// Every frame was drawn again more than a dozen times after its pass, and the demo still checked like the
// recording in every pass: a part left out keeps its effects on the game.
TEST_F(AnatomyRun, SucceedsWithATableForEveryWorkloadAndSetting)
{
    ASSERT_EQ(status, 0) << output;
    for (const char* heading : {"CastleLevel1, with the frame's savings: 8 frames",
                                "CastleLevel1, without the frame's savings: 8 frames",
                                "castles, with the frame's savings: 8 frames",
                                "castles, without the frame's savings: 8 frames"})
        EXPECT_NE(output.find(heading), std::string::npos) << heading << "\n" << output;
    for (const char* file : {"anatomy.md", "anatomy.csv", "chart-anatomy.svg"})
        EXPECT_TRUE(std::ifstream(folder->file(file)).good()) << file;
}

TEST_F(AnatomyRun, NamesEveryPartOfTheFrame)
{
    const std::vector<std::string> parts{"main clear", "pool surfaces", "floor", "walls", "props", "bounds", "hero",
                                         "monsters", "fireballs", "overlay", "swap", "(whole frame)", "(rest)",
                                         "(sum of the parts)", "(limit)", "(pass)"};
    for (const char* workload : {"CastleLevel1 on", "CastleLevel1 off", "castles on", "castles off"}) {
        ASSERT_EQ(csv.count(workload), 1u) << workload;
        for (const std::string& part : parts)
            EXPECT_EQ(csv.at(workload).count(part), 1u) << workload << ": " << part;
    }
    EXPECT_EQ(csv.at("CastleLevel1 on").count("pool 1 reflection"), 1u);
    EXPECT_EQ(csv.at("CastleLevel1 on").count("pool 2 reflection"), 1u);
    EXPECT_EQ(csv.at("castles on").count("pool reflections"), 1u);
}

// A fragment that stays visible passed its depth test, and one that passed was rasterized; the floor and
// walls cover most of the window; the limit is only measured when the pools' reflections leave the window
// alone. The overlay is the exception to the first: its bars and their frames lie in one plane, so against
// the frame's final depth both count where the frame was drawn over by nothing but the bar.
TEST_F(AnatomyRun, FragmentCountsNestAndCoverTheWindow)
{
    for (const char* workload : {"CastleLevel1 on", "castles on"}) {
        for (const auto& [part, row] : csv.at(workload)) {
            if (row.rasterized < 0.0 || part.front() == '(')
                continue;
            EXPECT_LE(row.passed, row.rasterized + 1e-9) << workload << ": " << part;
            if (row.visible >= 0.0 && part != "overlay") {
                EXPECT_LE(row.visible, row.passed + 1e-9) << workload << ": " << part;
            }
        }
        const Row& floor = csv.at(workload).at("floor");
        const Row& walls = csv.at(workload).at("walls");
        EXPECT_GT(floor.visible + walls.visible, 0.5) << workload;
        EXPECT_LT(floor.visible + walls.visible, 1.01) << workload;
        EXPECT_GT(csv.at(workload).at("(limit)").milliseconds, 0.0) << workload;
    }
    EXPECT_LT(csv.at("castles off").at("(limit)").milliseconds, 0.0) << "not measured without the savings";
    EXPECT_LT(csv.at("castles off").at("floor").visible, 0.0);
}

} // namespace
