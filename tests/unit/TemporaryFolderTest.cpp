/*
 * Points TMPDIR at a folder of the test's own, or at a path that does not exist, and checks what
 * makeTemporaryFolder makes of it. The variable belongs to the whole process, so TmpdirSetting has
 * to live across each call and undo its change afterwards.
 */
#include "processes/TemporaryFolder.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

// Sets TMPDIR for the scope of the object and puts back what was there.
class TmpdirSetting {
public:
    explicit TmpdirSetting(const std::string& value)
    {
        // Copied before the setenv below, which may invalidate the pointer getenv returned.
        if (const char* old = std::getenv("TMPDIR"))
            previous = old;
        setenv("TMPDIR", value.c_str(), 1);
    }
    ~TmpdirSetting()
    {
        if (previous)
            setenv("TMPDIR", previous->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }

private:
    // Empty when TMPDIR was unset, which differs from a set but empty value.
    std::optional<std::string> previous;
};

} // namespace

TEST(TemporaryFolder, IsMadeInTheFolderTmpdirNamesAndIsPrivate)
{
    TempDir outer;
    TmpdirSetting setting(outer.path());
    const fs::path made = makeTemporaryFolder("dunmor-check");
    EXPECT_EQ(made.parent_path(), fs::path(outer.path()));
    EXPECT_EQ(made.filename().string().rfind("dunmor-check-", 0), 0u) << made;
    EXPECT_TRUE(fs::is_directory(made));
    // The mask drops the set-id and sticky bits, leaving exactly 0700 to match.
    EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_NE(makeTemporaryFolder("dunmor-check"), made.string()) << "each call makes a new folder";
}

TEST(TemporaryFolder, AMissingTmpdirIsReportedNotIgnored)
{
    TempDir outer;
    TmpdirSetting setting(outer.path() + "/not-there");
    EXPECT_THROW(makeTemporaryFolder("dunmor-check"), std::runtime_error);
}
