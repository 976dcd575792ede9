#include "platform/BinaryFile.h"
#include "support/ReaderChecks.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>

// Every input kept in fuzz/regressions/<reader>/ (edge cases, and inputs that once made a fuzz target fail)
// replayed through the same reader and checks. Each folder's manifest says what the reader must make of
// each input, one line each:
//     <file> accepted
//     <file> refused: <the reader's reason>
// ('#' starts a comment line). The inputs themselves stay byte-exact, as they are also fuzz seeds. The
// sanitized build catches the out-of-bounds accesses and undefined behaviour these inputs once caused.
namespace {

namespace fs = std::filesystem;

const char* const ManifestName = "expected.txt";
const std::string AcceptedWord = "accepted";
const std::string RefusedPrefix = "refused: ";

// The expected outcome written like a manifest line after the file name.
std::string describe(const ReaderOutcome& outcome)
{
    return outcome.accepted() ? AcceptedWord : RefusedPrefix + outcome.refusal;
}

// File name -> expected outcome as written; a line that is neither outcome fails the test.
std::map<std::string, std::string> readManifest(const fs::path& path)
{
    std::map<std::string, std::string> expected;
    std::ifstream in(path);
    EXPECT_TRUE(in) << "no manifest " << path;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.empty() || line.front() == '#')
            continue;
        const std::size_t blank = line.find(' ');
        const std::string file = line.substr(0, blank);
        const std::string outcome = blank == std::string::npos ? "" : line.substr(blank + 1);
        const bool wellFormed = outcome == AcceptedWord ||
                                (outcome.size() > RefusedPrefix.size() && outcome.rfind(RefusedPrefix, 0) == 0);
        EXPECT_TRUE(wellFormed) << path << ':' << number << ": not \"<file> accepted\" or \"<file> refused: <reason>\"";
        EXPECT_TRUE(expected.emplace(file, outcome).second) << path << ':' << number << ": " << file << " listed twice";
    }
    return expected;
}

class FuzzRegressions : public testing::TestWithParam<ReaderCheck> {};

TEST_P(FuzzRegressions, EveryKeptInputGivesItsExpectedOutcome)
{
    const ReaderCheck& reader = GetParam();
    const fs::path folder = fs::path(DUNMOR_SOURCE_DIR) / "fuzz" / "regressions" / reader.name;
    if (!fs::is_directory(folder))
        GTEST_SKIP() << "no regression inputs for " << reader.name;
    std::map<std::string, std::string> expected = readManifest(folder / ManifestName);
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name.front() == '.' || name == ManifestName)
            continue;
        const auto listed = expected.find(name);
        if (listed == expected.end()) {
            ADD_FAILURE() << entry.path() << " is not in " << ManifestName;
            continue;
        }
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(BinaryFile::read(entry.path().string(), bytes)) << entry.path();
        const ReaderOutcome outcome = reader.check(bytes.data(), bytes.size());
        EXPECT_EQ(outcome.broken, "") << entry.path();
        EXPECT_EQ(describe(outcome), listed->second) << entry.path();
        expected.erase(listed);
    }
    for (const auto& [name, outcome] : expected)
        ADD_FAILURE() << ManifestName << " of " << reader.name << " lists " << name << ", which is not there";
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzRegressions, testing::ValuesIn(readerChecks()),
                         [](const testing::TestParamInfo<ReaderCheck>& info) { return std::string(info.param.name); });

} // namespace
