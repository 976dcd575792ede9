/*
 * Ties a temporary folder and a changed working directory to the lifetime of objects, undoing each
 * in its destructor. Both destructors use the error_code overloads, since an exception leaving a
 * destructor would end the test program.
 */
#include "support/TempDir.h"

#include "platform/BinaryFile.h"
#include "processes/TemporaryFolder.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TempDir::TempDir()
{
    root = makeTemporaryFolder("dunmor-test");
}

TempDir::~TempDir()
{
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

void TempDir::write(const std::string& relative, const std::string& content) const
{
    const fs::path target = fs::path(root) / relative;
    fs::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << content;
}

void TempDir::write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const
{
    const fs::path target = fs::path(root) / relative;
    fs::create_directories(target.parent_path());
    BinaryFile::write(target.string(), bytes);
}

ScopedWorkDir::ScopedWorkDir(const std::string& path) : previous(fs::current_path().string())
{
    // The old directory was saved in the initializer list, before this change; nested objects
    // restore correctly in reverse order.
    fs::current_path(path);
}

ScopedWorkDir::~ScopedWorkDir()
{
    std::error_code ignored;
    fs::current_path(previous, ignored);
}
