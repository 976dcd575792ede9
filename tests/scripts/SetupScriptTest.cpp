// scripts/setup.sh run with stand-ins for dpkg-query, id, sudo and apt-get as the only programs on its PATH:
// the stand-ins say which packages are installed and who the user is, and log how they were called. The
// scripts that install through it (package.sh) are run the same way.
#include "processes/Subprocess.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

const std::string ScriptsFolder = std::string(DUNMOR_SOURCE_DIR) + "/scripts/";
const std::string Install = "apt-get install -y --no-install-recommends ";

// dpkg-query -W -f=... PACKAGE: installed unless the package is named in STUB_MISSING, or that says
// "everything".
const char* const DpkgQuery = R"(#!/bin/bash
[ "$STUB_MISSING" = everything ] && exit 1
for missing in $STUB_MISSING; do [ "$missing" = "${!#}" ] && exit 1; done
printf 'install ok installed'
)";
const char* const Id = R"(#!/bin/bash
[ "$1" = -u ] && echo "$STUB_UID"
)";
const char* const Sudo = R"(#!/bin/bash
echo "sudo $*" >>"$STUB_LOG"
)";
// Fails the first install when STUB_INSTALL_FAILS_ONCE is set, as apt-get does before its lists were read.
const char* const AptGet = R"(#!/bin/bash
echo "apt-get $*" >>"$STUB_LOG"
if [ "$1" = install ] && [ -n "${STUB_INSTALL_FAILS_ONCE:-}" ] && [ ! -e "$STUB_LOG.failed" ]; then
  : >"$STUB_LOG.failed"
  exit 100
fi
)";

struct SetupCase {
    const char* name;
    const char* list;    // argument of setup.sh; "" for none
    bool root;
    bool sudo;           // a sudo on the PATH
    const char* missing; // packages that are not installed
    bool installFailsOnce;
    int status;
    std::vector<std::string> calls;  // of sudo and apt-get, in order
    std::vector<std::string> output; // standard output and error
    const char* script = "setup.sh";  // the script run, from scripts/
};

void PrintTo(const SetupCase& setup, std::ostream* out)
{
    *out << setup.name;
}

struct SetupRun {
    int status = -1;
    std::vector<std::string> calls;
    std::vector<std::string> output;
};

std::vector<std::string> fileLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

SetupRun runSetup(const SetupCase& setup)
{
    TempDir dir;
    dir.write("bin/dpkg-query", std::string(DpkgQuery));
    dir.write("bin/id", std::string(Id));
    dir.write("bin/apt-get", std::string(AptGet));
    if (setup.sudo)
        dir.write("bin/sudo", std::string(Sudo));
    for (const auto& entry : std::filesystem::directory_iterator(dir.file("bin")))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all);
    // package.sh finds its folder with dirname and starts setup.sh through env, which looks for bash.
    for (const std::string program : {"bash", "dirname"})
        std::filesystem::create_symlink(Subprocess::findProgram(program), dir.file("bin/" + program));
    Subprocess::Options options;
    options.mergeStderr = true;
    options.extraEnv = {"PATH=" + dir.file("bin"), "STUB_LOG=" + dir.file("calls.log"),
                        std::string("STUB_UID=") + (setup.root ? "0" : "1000"),
                        std::string("STUB_MISSING=") + setup.missing,
                        std::string("STUB_INSTALL_FAILS_ONCE=") + (setup.installFailsOnce ? "1" : "")};
    std::vector<std::string> argv{"/bin/bash", ScriptsFolder + setup.script};
    if (*setup.list != '\0')
        argv.push_back(setup.list);
    Subprocess script(argv, options);
    SetupRun run;
    run.status = script.waitForExit(std::chrono::seconds(60));
    run.output = script.lines();
    run.calls = fileLines(dir.file("calls.log"));
    return run;
}

class SetupScript : public testing::TestWithParam<SetupCase> {};

TEST_P(SetupScript, InstallsWhatIsMissingAsRootThroughSudoOrNamesTheCommand)
{
    const SetupRun run = runSetup(GetParam());
    EXPECT_EQ(run.status, GetParam().status);
    EXPECT_EQ(run.calls, GetParam().calls);
    EXPECT_EQ(run.output, GetParam().output);
}

const std::string Sudoed = "sudo env DEBIAN_FRONTEND=noninteractive ";
const std::string NoWayToInstall =
    "Packages are missing and this user can install none (not root, no sudo); as root run: " + Install;

INSTANTIATE_TEST_SUITE_P(
    Cases, SetupScript,
    testing::Values(
        SetupCase{"RootInstallsWithAptGet", "play", true, true, "cmake xvfb", false, 0,
                  {Install + "cmake xvfb"}, {"* Installing missing packages: cmake xvfb"}},
        SetupCase{"UserInstallsThroughSudo", "play", false, true, "cmake xvfb", false, 0,
                  {Sudoed + Install + "cmake xvfb"}, {"* Installing missing packages: cmake xvfb"}},
        SetupCase{"UserWithoutSudoIsToldTheCommand", "play", false, false, "cmake xvfb", false, 1, {},
                  {NoWayToInstall + "cmake xvfb"}},
        SetupCase{"NothingMissingRunsNothingForRoot", "test", true, true, "", false, 0, {}, {}},
        SetupCase{"NothingMissingRunsNothingWithoutSudo", "test", false, false, "", false, 0, {}, {}},
        // The tests' packages are no concern of playing the game.
        SetupCase{"PlayLeavesOutTheTestPackages", "play", false, false, "libgtest-dev libbenchmark-dev clang ffmpeg",
                  false, 0, {}, {}},
        // ffmpeg, which the Windows build and the package both need, is asked for once.
        SetupCase{"TestTakesTheTestPackages", "test", true, false, "cmake libgtest-dev libbenchmark-dev clang ffmpeg",
                  false, 0, {Install + "cmake ffmpeg libgtest-dev libbenchmark-dev clang"},
                  {"* Installing missing packages: cmake ffmpeg libgtest-dev libbenchmark-dev clang"}},
        SetupCase{"TestIsTheDefault", "", false, false, "xdotool", false, 1, {}, {NoWayToInstall + "xdotool"}},
        SetupCase{"AFailedInstallReadsThePackageListsAndTriesAgain", "play", true, false, "libpng-dev", true, 0,
                  {Install + "libpng-dev", "apt-get update", Install + "libpng-dev"},
                  {"* Installing missing packages: libpng-dev"}},
        // The tools that play.sh builds read their command lines and write their results with these.
        SetupCase{"PlayTakesTheToolsHeaderLibraries", "play", true, false, "libcli11-dev nlohmann-json3-dev", false,
                  0, {Install + "libcli11-dev nlohmann-json3-dev"},
                  {"* Installing missing packages: libcli11-dev nlohmann-json3-dev"}},
        SetupCase{"AnUnknownListIsAUsageError", "all", true, true, "cmake", false, 2, {},
                  {"usage: scripts/setup.sh [play|windows|package|test]"}},
        // The Windows build needs the cross-compiler, ffmpeg for its icon and NSIS for its installer; running
        // it under Wine is the tests' part.
        SetupCase{"WindowsTakesTheCrossCompilerButNotWine", "windows", true, false,
                  "cmake g++-mingw-w64-x86-64-posix ffmpeg nsis wine64", false, 0,
                  {Install + "cmake g++-mingw-w64-x86-64-posix ffmpeg nsis"},
                  {"* Installing missing packages: cmake g++-mingw-w64-x86-64-posix ffmpeg nsis"}},
        SetupCase{"TestTakesTheCrossCompilerAndWine", "test", true, false,
                  "wine64 fonts-wine g++-mingw-w64-x86-64-posix", false, 0,
                  {Install + "g++-mingw-w64-x86-64-posix wine64 fonts-wine"},
                  {"* Installing missing packages: g++-mingw-w64-x86-64-posix wine64 fonts-wine"}},
        // Making the packages needs the game's packages, Debian's build tools and the build dependencies;
        // judging them is the tests' part.
        SetupCase{"PackageTakesWhatMakingThePackagesNeeds", "package", true, false,
                  "cmake dpkg-dev debhelper ffmpeg lintian appstream libgtest-dev", false, 0,
                  {Install + "cmake dpkg-dev debhelper ffmpeg"},
                  {"* Installing missing packages: cmake dpkg-dev debhelper ffmpeg"}},
        SetupCase{"TestTakesThePackagingToolsAndTheirJudges", "test", true, false,
                  "dpkg-dev debhelper lintian desktop-file-utils appstream", false, 0,
                  {Install + "lintian desktop-file-utils appstream dpkg-dev debhelper"},
                  {"* Installing missing packages: lintian desktop-file-utils appstream dpkg-dev debhelper"}},
        SetupCase{"PackageScriptStopsNamingWhatItCannotInstall", "", false, false, "dpkg-dev", false, 1, {},
                  {NoWayToInstall + "dpkg-dev"}, "package.sh"}),
    [](const testing::TestParamInfo<SetupCase>& info) { return std::string(info.param.name); });

// What `setup.sh package` installs on a machine that has nothing, as the stand-in apt-get was asked for it.
std::vector<std::string> packageList()
{
    const SetupRun run = runSetup(SetupCase{"Everything", "package", true, false, "everything", false, 0, {}, {}});
    std::vector<std::string> packages;
    if (run.status != 0 || run.calls.size() != 1 || run.calls[0].rfind(Install, 0) != 0)
        return packages;
    std::istringstream names(run.calls[0].substr(Install.size()));
    for (std::string name; names >> name;)
        packages.push_back(name);
    return packages;
}

// dpkg-checkbuilddeps judges the build dependencies of debian/control against a package database that holds
// only what `setup.sh package` installs (as this machine has it installed), so that a fresh machine set up by
// package.sh can build the packages.
TEST(SetupScript, PackageListMeetsEveryBuildDependency)
{
    ASSERT_NE(Subprocess::findProgram("dpkg-checkbuilddeps"), "")
        << "dpkg-checkbuilddeps is missing: install the Debian package dpkg-dev (scripts/setup.sh test)";
    const std::vector<std::string> packages = packageList();
    ASSERT_GT(packages.size(), 10u);
    std::vector<std::string> query{"dpkg-query", "--status"};
    query.insert(query.end(), packages.begin(), packages.end());
    TempDir database;
    int status = -1;
    database.write("status", Subprocess::run(query, {}, &status));
    ASSERT_EQ(status, 0) << "a package of the list is not installed on this machine (scripts/setup.sh package)";

    const std::string said = Subprocess::run(
        {"/bin/sh", "-c", "dpkg-checkbuilddeps --admindir=\"$1\" \"$2\" 2>&1", "sh", database.path(),
         std::string(DUNMOR_SOURCE_DIR) + "/debian/control"},
        {}, &status);
    EXPECT_EQ(status, 0) << said;
    EXPECT_EQ(said, "");
}

} // namespace
