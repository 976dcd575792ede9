// scripts/revision.sh, which names the source revision a build records in its result files, run in a copy
// of itself: outside git, in a checkout of its own, and with a tracked file changed.
#include "processes/Subprocess.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using ScriptRun = Subprocess::Finished;

// Standard error is merged into the returned lines, so a stray message from git or the script
// breaks the exact comparisons below as surely as a wrong revision does.
ScriptRun runIn(const std::string& folder, const std::vector<std::string>& argv)
{
    Subprocess::Options options;
    options.workDir = folder;
    options.mergeStderr = true;
    // git commit needs an author and a committer, which a fresh machine may not have configured;
    // the empty global configuration keeps personal settings such as commit signing out of the
    // run.
    options.extraEnv = {"GIT_AUTHOR_NAME=t", "GIT_AUTHOR_EMAIL=t@example.org", "GIT_COMMITTER_NAME=t",
                        "GIT_COMMITTER_EMAIL=t@example.org", "GIT_CONFIG_GLOBAL=/dev/null"};
    return Subprocess::runToEnd(argv, options, std::chrono::seconds(30));
}

TEST(RevisionScript, NamesTheCommitAndWhetherTrackedFilesDifferFromIt)
{
    TempDir dir;
    const std::string root = dir.file("dunmor");
    std::filesystem::create_directories(root + "/scripts");
    std::filesystem::copy_file(std::string(DUNMOR_SOURCE_DIR) + "/scripts/revision.sh", root + "/scripts/revision.sh");
    const std::string script = root + "/scripts/revision.sh";

    EXPECT_EQ(runIn(dir.path(), {script}).lines, std::vector<std::string>{"unknown"}) << "a tarball has no revision";

    ASSERT_EQ(runIn(root, {"git", "init", "-q"}).status, 0);
    // This makes revision.sh the only tracked file, the one that is changed further down.
    ASSERT_EQ(runIn(root, {"git", "add", "scripts"}).status, 0);
    ASSERT_EQ(runIn(root, {"git", "commit", "-q", "-m", "first"}).status, 0);
    const ScriptRun head = runIn(root, {"git", "rev-parse", "--short=12", "HEAD"});
    ASSERT_EQ(head.lines.size(), 1u);
    // Started from the parent folder, which is outside the new repository, so the script has to
    // find the checkout from its own location and not from the working directory.
    const ScriptRun clean = runIn(dir.path(), {script});
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(clean.lines, head.lines);

    dir.write("dunmor/untracked.txt", "not in git");
    EXPECT_EQ(runIn(dir.path(), {script}).lines, head.lines) << "untracked files are no change of the sources";
    // The tracked file changed here is the script itself, so an untracked second copy beside it
    // does the run: for a head of 0123456789ab it must print 0123456789ab+changes.
    dir.write("dunmor/scripts/revision.sh", "#!/usr/bin/env bash\n");
    std::filesystem::copy_file(std::string(DUNMOR_SOURCE_DIR) + "/scripts/revision.sh", root + "/scripts/run.sh");
    EXPECT_EQ(runIn(dir.path(), {"bash", root + "/scripts/run.sh"}).lines,
              std::vector<std::string>{head.lines.front() + "+changes"});
}

// A copy inside another checkout is not that checkout's revision.
TEST(RevisionScript, ACopyInsideAnotherCheckoutHasNoRevision)
{
    TempDir dir;
    ASSERT_EQ(runIn(dir.path(), {"git", "init", "-q"}).status, 0);
    // git searches the parent folders for a repository, so from this folder it finds the one just
    // made two levels up.
    const std::string root = dir.file("unpacked/dunmor");
    std::filesystem::create_directories(root + "/scripts");
    std::filesystem::copy_file(std::string(DUNMOR_SOURCE_DIR) + "/scripts/revision.sh", root + "/scripts/revision.sh");
    EXPECT_EQ(runIn(root, {root + "/scripts/revision.sh"}).lines, std::vector<std::string>{"unknown"});
}

} // namespace
