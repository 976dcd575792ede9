#include "platform/BinaryFile.h"
#include "support/TempDir.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

// Whole-file reads take regular files only, reached directly or through links: anything else named like a
// data file is treated as missing. A fifo would block the open until some writer came; it must be refused
// without being opened.
namespace {

namespace fs = std::filesystem;

struct PathCase {
    std::string name;
    // Makes the thing at `path` (inside a fresh folder whose path is `dir`).
    std::function<void(const TempDir& dir, const std::string& path)> make;
    bool readable;
    std::vector<std::uint8_t> bytes;
};

void PrintTo(const PathCase& c, std::ostream* out)
{
    *out << c.name;
}

const std::vector<std::uint8_t> Content = {'a', 0, 'b', '\r', '\n'};

std::vector<PathCase> pathCases()
{
    return {
        {"RegularFile", [](const TempDir& dir, const std::string&) { dir.write("data.bin", Content); }, true, Content},
        {"EmptyFile", [](const TempDir& dir, const std::string&) { dir.write("data.bin", std::string()); }, true, {}},
        {"LinkToAFile",
         [](const TempDir& dir, const std::string& path) {
             dir.write("elsewhere.bin", Content);
             fs::create_symlink(dir.file("elsewhere.bin"), path);
         },
         true, Content},
        {"Missing", [](const TempDir&, const std::string&) {}, false, {}},
        {"Folder", [](const TempDir&, const std::string& path) { fs::create_directory(path); }, false, {}},
        {"FolderWithFilesInside",
         [](const TempDir& dir, const std::string&) { dir.write("data.bin/inner.bin", Content); }, false, {}},
        {"LinkToAFolder",
         [](const TempDir& dir, const std::string& path) {
             fs::create_directory(dir.file("folder"));
             fs::create_symlink(dir.file("folder"), path);
         },
         false, {}},
        {"DanglingLink",
         [](const TempDir& dir, const std::string& path) { fs::create_symlink(dir.file("nothing"), path); }, false,
         {}},
        {"LinkToADevice", [](const TempDir&, const std::string& path) { fs::create_symlink("/dev/null", path); },
         false, {}},
        {"Fifo", [](const TempDir&, const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, false,
         {}},
    };
}

class BinaryFilePath : public testing::TestWithParam<PathCase> {};

TEST_P(BinaryFilePath, OpensAndReadsOnlyRegularFiles)
{
    const PathCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.file("data.bin");
    c.make(dir, path);
    EXPECT_EQ(BinaryFile::canOpen(path), c.readable);
    std::vector<std::uint8_t> bytes = {9, 9};
    EXPECT_EQ(BinaryFile::read(path, bytes), c.readable);
    EXPECT_EQ(bytes, c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Paths, BinaryFilePath, testing::ValuesIn(pathCases()),
                         [](const testing::TestParamInfo<PathCase>& info) { return info.param.name; });

} // namespace
