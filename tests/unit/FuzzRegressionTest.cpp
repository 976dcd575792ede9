#include "platform/BinaryFile.h"
#include "support/ReaderChecks.h"

#include <filesystem>
#include <gtest/gtest.h>

// Every input that once made a fuzz target fail, replayed through the same reader and checks. The sanitized
// build catches the out-of-bounds accesses and undefined behaviour these inputs once caused.
namespace {

namespace fs = std::filesystem;

class FuzzRegressions : public testing::TestWithParam<ReaderCheck> {};

TEST_P(FuzzRegressions, EveryKeptInputPassesItsReader)
{
    const ReaderCheck& reader = GetParam();
    const fs::path folder = fs::path(DUNMOR_SOURCE_DIR) / "fuzz" / "regressions" / reader.name;
    if (!fs::is_directory(folder))
        GTEST_SKIP() << "no regression inputs for " << reader.name;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().filename().string().front() == '.')
            continue;
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(BinaryFile::read(entry.path().string(), bytes)) << entry.path();
        EXPECT_EQ(reader.check(bytes.data(), bytes.size()), "") << entry.path();
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzRegressions, testing::ValuesIn(readerChecks()),
                         [](const testing::TestParamInfo<ReaderCheck>& info) { return std::string(info.param.name); });

} // namespace
