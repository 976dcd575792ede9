// scripts/compare.sh of a revision against itself: the same build replayed in alternating order must show no
// difference in speed beyond the noise, and draw the same pixels in every frame.
#include "processes/Subprocess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <regex>

namespace {

TEST(CompareScript, ARevisionAgainstItselfHasAnIntervalHoldingOneAndNoDifferingFrame)
{
    TempDir dir;
    Subprocess::Options options;
    options.mergeStderr = true;
    options.workDir = DUNMOR_SOURCE_DIR;
    options.endWithStarter = true;
    // The 99.9 % interval: a 95 % one misses the true ratio in one comparison of twenty by design.
    options.extraEnv = {"COMPARE_DIR=" + dir.file("compare"), "COMPARE_TOOLS=" + std::string(DUNMOR_BINARY_DIR),
                        "COMPARE_RUNS=5", "COMPARE_CONFIDENCE=99.9"};
    Subprocess compare({"./scripts/compare.sh", "HEAD", "HEAD", "--passes", "100"}, options);
    const int status = compare.waitForExit(std::chrono::minutes(25));
    std::string output;
    for (const std::string& line : compare.lines())
        output += line + "\n";
    ASSERT_EQ(status, 0) << output;

    static const std::regex timing(R"re(\n  [AB]: 100 frames \d+\.\d seconds)re");
    EXPECT_EQ(std::distance(std::sregex_iterator(output.begin(), output.end(), timing), std::sregex_iterator()), 10)
        << output;
    std::smatch ratio;
    static const std::regex interval(
        R"re(B/A: ratio of medians ([0-9.]+), 99\.9 % interval ([0-9.]+) to ([0-9.]+) \(5 pairs)re");
    ASSERT_TRUE(std::regex_search(output, ratio, interval)) << output;
    EXPECT_LE(std::stod(ratio[2]), 1.0) << output;
    EXPECT_GE(std::stod(ratio[3]), 1.0) << output;
    EXPECT_LE(std::stod(ratio[2]), std::stod(ratio[1]));
    EXPECT_LE(std::stod(ratio[1]), std::stod(ratio[3]));
    EXPECT_NE(output.find("== frames: A drew 100, B drew 100; 0 differ\n"), std::string::npos) << output;
}

} // namespace
