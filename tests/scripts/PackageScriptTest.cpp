// scripts/package.sh run on this checkout: its source package and its two binary packages judged the way
// Debian judges packages (lintian, desktop-file-validate, appstreamcli) and used the way a player uses them:
// installed with apt-get into a throwaway copy of this system (tests/scripts/throwaway-root.sh), started from
// a folder of their own, smoke-tested as an autopkgtest would, and purged again. The packages are made and
// installed once; every test works in a copy of that installed system, so the tests depend on no order and
// the system itself is never written. Meanwhile a second build runs from another copy of the checkout, at
// another path, later, in another time zone, locale and umask; the last test compares its packages with the
// first build's byte for byte.
#include "pictures/PngFile.h"
#include "platform/BinaryFile.h"
#include "processes/Subprocess.h"
#include "support/FileText.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"
#include "textures/TgaReader.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace fs = std::filesystem;

namespace {

const std::string Checkout = DUNMOR_SOURCE_DIR;
const std::string Version = DUNMOR_VERSION;
const std::string ThrowawayRoot = Checkout + "/tests/scripts/throwaway-root.sh";
const std::string GameData = "usr/share/games/dunmor";
const std::string Game = "dunmor";
const std::string Data = "dunmor-data";
const std::string Symbols = "dunmor-dbgsym";
const std::string Metainfo = "usr/share/metainfo/org.example.dunmor.metainfo.xml";

struct Outcome {
    int status = -1;
    std::vector<std::string> lines; // standard output and error
    std::string text() const
    {
        std::string all;
        for (const std::string& line : lines)
            all += line + "\n";
        return all;
    }
};

Outcome runIn(const std::string& folder, const std::vector<std::string>& argv, std::chrono::minutes timeout,
              const std::vector<std::string>& extraEnv = {})
{
    Subprocess::Options options;
    options.workDir = folder;
    options.mergeStderr = true;
    options.extraEnv = extraEnv;
    options.endWithStarter = true;
    Subprocess process(argv, options);
    Outcome outcome;
    outcome.status = process.waitForExit(timeout);
    outcome.lines = process.lines();
    return outcome;
}

std::vector<std::string> inRoot(const std::string& root, std::vector<std::string> command)
{
    command.insert(command.begin(), {ThrowawayRoot, root});
    return command;
}

// A throwaway root that starts as a copy of `base` (cp -a keeps the overlay's marks of removed files).
void copyRoot(const std::string& base, const std::string& root)
{
    fs::create_directories(root);
    int status = -1;
    const std::string out = Subprocess::run({"cp", "-a", base + "/changes", root + "/changes"}, {}, &status);
    ASSERT_EQ(status, 0) << out;
}

std::vector<std::string> textLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The text of a gzip-compressed file.
std::string gunzipped(const fs::path& path)
{
    return Subprocess::runBinary({"gzip", "-dc", path.string()});
}

// Every entry below `folder`, as paths relative to it.
std::set<std::string> entriesBelow(const fs::path& folder)
{
    std::set<std::string> entries;
    if (!fs::exists(folder))
        return entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        entries.insert(entry.path().lexically_relative(folder).string());
    return entries;
}

// Every entry below `folder` with its kind, size and time of change: what a write would alter.
std::map<std::string, std::string> stateBelow(const fs::path& folder)
{
    std::map<std::string, std::string> state;
    for (const std::string& entry : entriesBelow(folder)) {
        struct stat info {};
        lstat((folder / entry).c_str(), &info);
        state[entry] = std::to_string(info.st_mode) + " " + std::to_string(info.st_size) + " " +
                       std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec);
    }
    return state;
}

// The files of the source package and the binary packages that package.sh writes into `dist`.
struct Dist {
    std::string folder;
    std::string arch;
    std::string deb(const std::string& package) const
    {
        return folder + "/" + package + "_" + Version + "_" + (package == Data ? "all" : arch) + ".deb";
    }
    std::string source(const std::string& ending) const { return folder + "/dunmor_" + Version + ending; }
    std::string build(const std::string& ending) const { return source("_" + arch + ending); }
    // Every file, in the order package.sh names them; the binary packages last.
    std::set<std::string> files() const
    {
        return {source(".dsc"), source(".tar.xz"), build(".buildinfo"), build(".build"), deb(Data), deb(Symbols),
                deb(Game)};
    }
};

// package.sh run to its end: an error unless it wrote every file of `dist` and named them last.
std::string madeAll(const Outcome& made, const Dist& dist)
{
    const std::set<std::string> expected = dist.files();
    const std::size_t named = std::min(made.lines.size(), expected.size());
    const std::set<std::string> printed(made.lines.end() - static_cast<std::ptrdiff_t>(named), made.lines.end());
    bool written = true;
    for (const std::string& file : expected)
        written = written && fs::is_regular_file(file);
    if (made.status == 0 && printed == expected && written)
        return "";
    return "package.sh (status " + std::to_string(made.status) + ") did not write and name every file of " +
           dist.folder + ":\n" + made.text();
}

struct Packages {
    std::string error; // why there are no packages to test; empty when there are
    std::unique_ptr<TempDir> work;
    Dist dist;
    std::string tree;                         // both packages unpacked together, as they are installed
    std::map<std::string, std::string> trees; // each package unpacked alone
    std::map<std::string, std::string> fields; // each package's control fields, as dpkg-deb prints them
    std::string installed;                    // a throwaway root with both packages installed
    // The second build, from another copy of the checkout; it runs while the tests do.
    Dist secondDist;
    std::unique_ptr<Subprocess> secondBuild;
};

// The Debian package that provides each program the package tests run.
const std::vector<std::pair<std::string, std::string>> TestTools = {
    {"lintian", "lintian"},
    {"desktop-file-validate", "desktop-file-utils"},
    {"appstreamcli", "appstream"},
    {"dpkg-buildpackage", "dpkg-dev"},
    {"dh", "debhelper"},
    {"git", "git"},
    {"unshare", "util-linux"},
};

std::string missingTools()
{
    std::string missing;
    for (const auto& [program, package] : TestTools) {
        if (Subprocess::findProgram(program).empty())
            missing += program + " is missing: install the Debian package " + package + " (scripts/setup.sh test). ";
    }
    return missing;
}

void makePackages(Packages& packages)
{
    packages.dist = Dist{packages.work->file("dist"), Subprocess::run({"dpkg", "--print-architecture"})};
    if (!packages.dist.arch.empty() && packages.dist.arch.back() == '\n')
        packages.dist.arch.pop_back();
    const Outcome made = runIn(Checkout, {"./scripts/package.sh"}, std::chrono::minutes(30),
                               {"PACKAGE_DIST=" + packages.dist.folder});
    packages.error = madeAll(made, packages.dist);
    if (!packages.error.empty())
        return;
    packages.tree = packages.work->file("tree");
    for (const std::string& package : {Game, Data}) {
        packages.trees[package] = packages.work->file("tree-" + package);
        for (const std::string& into : {packages.tree, packages.trees[package]}) {
            int status = -1;
            const std::string out = Subprocess::run({"dpkg-deb", "-x", packages.dist.deb(package), into}, {}, &status);
            if (status != 0)
                packages.error += "dpkg-deb -x " + packages.dist.deb(package) + " failed: " + out;
        }
        packages.fields[package] = Subprocess::run({"dpkg-deb", "--field", packages.dist.deb(package)});
    }
}

// The second build: another copy of the checkout at a deeper path, started once the first build is done, in
// a time zone fourteen hours east, the plain C locale and a umask that leaves files group-writable.
void startSecondBuild(Packages& packages)
{
    const std::string scratch = packages.work->file("second/copy/of/the/checkout");
    fs::create_directories(scratch);
    packages.secondDist = Dist{packages.work->file("second/dist"), packages.dist.arch};
    Subprocess::Options options;
    options.workDir = Checkout;
    options.mergeStderr = true;
    options.extraEnv = {"PACKAGE_DIST=" + packages.secondDist.folder, "TMPDIR=" + scratch, "TZ=XYZ-14",
                        "LC_ALL=C", "LANG=C"};
    packages.secondBuild = std::make_unique<Subprocess>(
        std::vector<std::string>{"/bin/sh", "-c", "umask 0002 && exec ./scripts/package.sh"}, options);
}

// apt-get installs both package files by their paths, as a player would, into a throwaway root.
void installPackages(Packages& packages)
{
    packages.installed = packages.work->file("installed");
    std::vector<std::string> install = {"apt-get", "install", "-y", "--no-install-recommends"};
    for (const std::string& package : {Game, Data})
        install.push_back("./" + fs::path(packages.dist.deb(package)).filename().string());
    const Outcome installed = runIn(packages.dist.folder, inRoot(packages.installed, install),
                                    std::chrono::minutes(5), {"DEBIAN_FRONTEND=noninteractive"});
    if (installed.status != 0)
        packages.error = "apt-get install failed (status " + std::to_string(installed.status) + "):\n" +
                         installed.text();
}

Packages& packages()
{
    static Packages made = [] {
        Packages packages;
        packages.error = missingTools();
        if (!packages.error.empty())
            return packages;
        packages.work = std::make_unique<TempDir>();
        makePackages(packages);
        if (!packages.error.empty())
            return packages;
        startSecondBuild(packages);
        installPackages(packages);
        return packages;
    }();
    return made;
}

class PackageScript : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(packages().error, ""); }
    const Packages& built() const { return packages(); }
    // A path in both packages unpacked together.
    fs::path tree(const std::string& relative) const { return fs::path(built().tree) / relative; }

    // Makes `root` a throwaway copy of the system with the packages installed, for this test alone.
    void copyInstalledSystem() const { ASSERT_NO_FATAL_FAILURE(copyRoot(built().installed, root)); }
    // A command run as root in that copy.
    std::vector<std::string> inCopy(const std::vector<std::string>& command) const { return inRoot(root, command); }
    // The same, as a player's shell would find it: the commands in /usr/games.
    std::vector<std::string> asPlayer(const std::vector<std::string>& command) const
    {
        std::vector<std::string> withPath = {"env", "PATH=/usr/local/bin:/usr/bin:/bin:/usr/games"};
        withPath.insert(withPath.end(), command.begin(), command.end());
        return inCopy(withPath);
    }
    // What has been written under /usr in the copy.
    std::map<std::string, std::string> usrWrites() const { return stateBelow(root + "/changes/usr"); }

    TempDir work;
    const std::string root = work.file("root");
};

bool isElf(const fs::path& path)
{
    return fileText(path).rfind("\x7f" "ELF", 0) == 0;
}

// What one package must hold: files with their first bytes, links with their targets, and data files with
// the file whose bytes they must have.
struct Contents {
    std::map<std::string, std::string> files;
    std::map<std::string, std::string> links;
    std::map<std::string, fs::path> data;
};

Contents gameContents()
{
    Contents game;
    game.files = {
        {"usr/games/dunmor", "#!/bin/sh\n"},
        {"usr/games/dunmor-demo", "#!/bin/sh\n"},
        {"usr/games/dunmor-bench", "#!/bin/sh\n"},
        {"usr/lib/games/dunmor/bin/dunmor", "\x7f" "ELF"},
        {"usr/lib/games/dunmor/bin/dunmor-demo", "\x7f" "ELF"},
        {"usr/lib/games/dunmor/bin/dunmor-bench", "\x7f" "ELF"},
        {"usr/share/applications/dunmor.desktop", "[Desktop Entry]\n"},
        {Metainfo, "<?xml "},
        {"usr/share/icons/hicolor/48x48/apps/dunmor.png", "\x89PNG"},
        {"usr/share/icons/hicolor/128x128/apps/dunmor.png", "\x89PNG"},
        {"usr/share/icons/hicolor/256x256/apps/dunmor.png", "\x89PNG"},
        {"usr/share/man/man6/dunmor.6.gz", "\x1f\x8b"},
        {"usr/share/man/man6/dunmor-bench.6.gz", "\x1f\x8b"},
        {"usr/share/doc/dunmor/copyright", "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"},
        {"usr/share/doc/dunmor/changelog.gz", "\x1f\x8b"},
        {"usr/share/lintian/overrides/dunmor", "# "},
    };
    game.links = {
        {"usr/lib/games/dunmor/Levels", "../../../share/games/dunmor/Levels"},
        {"usr/lib/games/dunmor/Models", "../../../share/games/dunmor/Models"},
        {"usr/lib/games/dunmor/Demos", "../../../share/games/dunmor/Demos"},
        {"usr/lib/games/dunmor/Textures", "../../../share/games/dunmor/Textures"},
        {"usr/share/man/man6/dunmor-demo.6.gz", "dunmor.6.gz"},
    };
    return game;
}

// The data byte for byte as this build's asset generator made them or the checkout holds them.
Contents dataContents()
{
    Contents data;
    data.files = {
        {"usr/share/doc/dunmor-data/copyright", "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"},
        {"usr/share/doc/dunmor-data/changelog.gz", "\x1f\x8b"},
        {"usr/share/lintian/overrides/dunmor-data", "# "},
    };
    data.data = {{GameData + "/Demos/castles.dmo", Checkout + "/data/Demos/castles.dmo"}};
    for (const auto& [folder, source] : std::map<std::string, std::string>{
             {"Levels", Checkout + "/data/Levels"},
             {"Models", std::string(DUNMOR_STAGE_DIR) + "/Models"},
             {"Textures", std::string(DUNMOR_STAGE_DIR) + "/Textures"}}) {
        for (const std::string& entry : entriesBelow(source))
            data.data[GameData + "/" + folder + "/" + entry] = fs::path(source) / entry;
    }
    return data;
}

void expectHolds(const std::string& package, const std::string& unpacked, const Contents& expected,
                 const std::string& bothUnpacked)
{
    std::set<std::string> unexpected;
    std::set<std::string> missing;
    for (const auto* table : {&expected.files, &expected.links})
        for (const auto& [path, content] : *table)
            missing.insert(path);
    for (const auto& [path, source] : expected.data)
        missing.insert(path);
    for (const auto& entry : fs::recursive_directory_iterator(unpacked)) {
        const std::string path = entry.path().lexically_relative(unpacked).string();
        if (entry.is_directory() && !entry.is_symlink())
            continue;
        missing.erase(path);
        if (expected.files.count(path) != 0) {
            EXPECT_EQ(fileText(entry.path()).rfind(expected.files.at(path), 0), 0u) << path;
        } else if (expected.links.count(path) != 0) {
            ASSERT_TRUE(entry.is_symlink()) << path;
            EXPECT_EQ(fs::read_symlink(entry.path()).string(), expected.links.at(path));
            // A link into the data package leads somewhere once both are installed.
            EXPECT_TRUE(fs::exists(fs::path(bothUnpacked) / path)) << path << " leads nowhere";
        } else if (expected.data.count(path) != 0) {
            EXPECT_EQ(fileText(entry.path()), fileText(expected.data.at(path))) << path;
        } else {
            unexpected.insert(path);
        }
        // Architecture-dependent files stay out of /usr/share.
        if (path.rfind("usr/share/", 0) == 0 && entry.is_regular_file()) {
            EXPECT_FALSE(isElf(entry.path())) << path;
        }
    }
    EXPECT_EQ(unexpected, std::set<std::string>{}) << package;
    EXPECT_EQ(missing, std::set<std::string>{}) << package;
}

TEST_F(PackageScript, GameHoldsTheCommandsBinariesMenuEntryMetadataIconsManualsAndDocuments)
{
    expectHolds(Game, built().trees.at(Game), gameContents(), built().tree);
    for (const char* command : {"usr/games/dunmor", "usr/games/dunmor-demo", "usr/games/dunmor-bench",
                                "usr/lib/games/dunmor/bin/dunmor", "usr/lib/games/dunmor/bin/dunmor-demo",
                                "usr/lib/games/dunmor/bin/dunmor-bench"})
        EXPECT_EQ(fs::status(tree(command)).permissions() & fs::perms::all, static_cast<fs::perms>(0755)) << command;
}

TEST_F(PackageScript, DataHoldTheLevelsModelsTexturesAndDemoAsTheBuildMadeThem)
{
    const Contents data = dataContents();
    ASSERT_GT(data.data.size(), 20u);
    expectHolds(Data, built().trees.at(Data), data, built().tree);
}

// The changelog's entries, newest first: each version with the day of its entry (UTC, YYYY-MM-DD).
std::vector<std::pair<std::string, std::string>> changelogEntries()
{
    const std::string text = Subprocess::run(
        {"dpkg-parsechangelog", "-l", Checkout + "/debian/changelog", "--all", "--format", "rfc822"});
    std::vector<std::pair<std::string, std::string>> entries;
    for (const std::string& line : textLines(text)) {
        if (line.rfind("Version: ", 0) == 0)
            entries.emplace_back(line.substr(9), "");
        if (line.rfind("Timestamp: ", 0) == 0 && !entries.empty()) {
            const std::time_t seconds = std::stoll(line.substr(11));
            std::tm day {};
            gmtime_r(&seconds, &day);
            char text[16];
            std::strftime(text, sizeof text, "%Y-%m-%d", &day);
            entries.back().second = text;
        }
    }
    return entries;
}

TEST_F(PackageScript, ChangelogOfBothPackagesStartsWithTheProjectsVersion)
{
    const auto entries = changelogEntries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.front().first, Version) << "debian/changelog and the version CMake sets";
    for (const std::string& package : {Game, Data}) {
        const std::string changelog = gunzipped(tree("usr/share/doc/" + package + "/changelog.gz"));
        EXPECT_EQ(changelog.rfind("dunmor (" + Version + ") ", 0), 0u) << package << ":\n" << changelog;
    }
}

TEST_F(PackageScript, IconsAreSquareAtTheSizeTheirFolderNames)
{
    for (int size : {48, 128, 256}) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        PngFile icon(tree("usr/share/icons/hicolor/" + name + "/apps/dunmor.png").string());
        const auto picture = icon.read();
        ASSERT_TRUE(picture.has_value()) << icon.error();
        EXPECT_EQ(picture->width, size) << name;
        EXPECT_EQ(picture->height, size) << name;
    }
}

// Each field of a package's control file.
std::map<std::string, std::string> controlFields(const std::string& text)
{
    std::map<std::string, std::string> fields;
    std::string name;
    for (const std::string& line : textLines(text)) {
        const std::size_t colon = line.find(':');
        if (!line.empty() && line[0] != ' ' && colon != std::string::npos) {
            name = line.substr(0, colon);
            fields[name] = line.substr(colon + 2);
        } else if (!name.empty()) {
            fields[name] += "\n" + line;
        }
    }
    return fields;
}

// The names of the packages a Depends field lists, alternatives included, without versions.
std::set<std::string> packagesNamed(const std::string& depends)
{
    std::set<std::string> names;
    static const std::regex name(R"((?:^|[,|]\s*)([a-z0-9][a-z0-9+.-]+))");
    for (auto it = std::sregex_iterator(depends.begin(), depends.end(), name); it != std::sregex_iterator(); ++it)
        names.insert((*it)[1]);
    return names;
}

// The packages of this system that hold a library of this name.
std::set<std::string> packagesHolding(const std::string& soname)
{
    std::set<std::string> names;
    for (const std::string& line : textLines(Subprocess::run({"dpkg-query", "-S", "*/" + soname}))) {
        const std::set<std::string> owners = packagesNamed(line.substr(0, line.find(": ")));
        names.insert(owners.begin(), owners.end());
    }
    return names;
}

TEST_F(PackageScript, GameDependsOnItsDataOfTheSameVersionAndTheLibrariesItsBinariesNeed)
{
    const auto fields = controlFields(built().fields.at(Game));
    EXPECT_EQ(fields.at("Package"), Game);
    EXPECT_EQ(fields.at("Version"), Version);
    EXPECT_EQ(fields.at("Architecture"), built().dist.arch);
    EXPECT_EQ(fields.at("Section"), "games");
    ASSERT_EQ(fields.count("Depends"), 1u) << built().fields.at(Game);
    const std::string& dependsField = fields.at("Depends");
    EXPECT_NE(dependsField.find(Data + " (= " + Version + ")"), std::string::npos) << dependsField;
    const std::set<std::string> depends = packagesNamed(dependsField);

    // Every library a binary was linked against comes from a package the game depends on.
    std::set<std::string> needed;
    for (const std::string binary : {"dunmor", "dunmor-demo", "dunmor-bench"}) {
        static const std::regex library(R"(\(NEEDED\).*\[(.*)\])");
        std::smatch match;
        for (const std::string& line :
             textLines(Subprocess::run({"readelf", "-d", tree("usr/lib/games/dunmor/bin/" + binary).string()}))) {
            if (std::regex_search(line, match, library))
                needed.insert(match[1]);
        }
    }
    ASSERT_GE(needed.size(), 4u) << "libc, the C++ library, GL and the window library at least";
    for (const std::string& soname : needed) {
        const std::set<std::string> holders = packagesHolding(soname);
        EXPECT_TRUE(std::any_of(holders.begin(), holders.end(),
                                [&](const std::string& holder) { return depends.count(holder) != 0; }))
            << soname << " is in no package of Depends: " << dependsField;
    }
}

TEST_F(PackageScript, DataAreForAllArchitecturesAndNeedNoLibrary)
{
    const auto fields = controlFields(built().fields.at(Data));
    EXPECT_EQ(fields.at("Package"), Data);
    EXPECT_EQ(fields.at("Version"), Version);
    EXPECT_EQ(fields.at("Architecture"), "all");
    EXPECT_EQ(fields.at("Multi-Arch"), "foreign");
    EXPECT_EQ(fields.count("Depends"), 0u) << built().fields.at(Data);
}

TEST_F(PackageScript, LintianFindsNothingToReportInTheSourceOrTheBinaryPackages)
{
    std::vector<std::string> command = {"lintian", "--info", "--pedantic", built().dist.source(".dsc")};
    for (const std::string& package : {Game, Data, Symbols})
        command.push_back(built().dist.deb(package));
    const Outcome lintian = runIn(built().work->path(), command, std::chrono::minutes(10));
    // Shown in every run, so that what lintian says can be read whether or not it fails the test.
    std::cout << "lintian --info --pedantic (status " << lintian.status << "):\n" << lintian.text();
    EXPECT_EQ(lintian.status, 0);
    static const std::regex tag(R"(^[EWIP]: .*)");
    for (const std::string& line : lintian.lines)
        EXPECT_FALSE(std::regex_match(line, tag)) << line;
}

// Compiler warnings, CMake's and those of Debian's tools all say "warning".
TEST_F(PackageScript, BuildLogHoldsNoWarning)
{
    const std::vector<std::string> log = textLines(fileText(built().dist.build(".build")));
    ASSERT_GT(log.size(), 100u);
    static const std::regex warning(R"((^|\W)warning(\W|$))", std::regex::icase);
    for (const std::string& line : log)
        EXPECT_FALSE(std::regex_search(line, warning)) << line;
}

TEST_F(PackageScript, SourcePackageHoldsTheSourcesAndNothingTheBuildMakes)
{
    std::set<std::string> files;
    const std::string top = "dunmor-" + Version + "/";
    for (const std::string& line : textLines(Subprocess::run({"tar", "-tJf", built().dist.source(".tar.xz")}))) {
        ASSERT_EQ(line.rfind(top, 0), 0u) << line;
        files.insert(line.substr(top.size()));
    }
    for (const char* file : {"debian/control", "debian/rules", "LICENSE", "tools/assetgen/main.cpp",
                             "data/Levels/CastleLevel1.txt", "data/Demos/castles.dmo"})
        EXPECT_EQ(files.count(file), 1u) << file;
    for (const std::string& file : files) {
        const bool fuzzInput = file.rfind("fuzz/regressions/", 0) == 0;
        const std::string ending = fs::path(file).extension().string();
        EXPECT_FALSE(!fuzzInput && (ending == ".md2" || ending == ".tga")) << "a generated model or texture: " << file;
        EXPECT_NE(fs::path(file).filename(), "CMakeCache.txt") << "a build folder: " << file;
        for (const char* generated : {"build/", "build-", "dist/", "debian/build/", ".git/"})
            EXPECT_NE(file.rfind(generated, 0), 0u) << file;
    }
}

TEST_F(PackageScript, MenuEntryIsValidAndNamesTheCommandAndIconOfThePackage)
{
    const fs::path entry = tree("usr/share/applications/dunmor.desktop");
    int status = -1;
    const std::string said = Subprocess::run({"desktop-file-validate", entry.string()}, {}, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(said, "");

    std::map<std::string, std::string> keys;
    for (const std::string& line : textLines(fileText(entry))) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos)
            keys[line.substr(0, equals)] = line.substr(equals + 1);
    }
    EXPECT_TRUE(fs::exists(tree("usr/games/" + keys["Exec"]))) << "Exec=" << keys["Exec"];
    EXPECT_TRUE(fs::exists(tree("usr/share/icons/hicolor/48x48/apps/" + keys["Icon"] + ".png")))
        << "Icon=" << keys["Icon"];
    EXPECT_EQ(keys["Categories"].rfind("Game;", 0), 0u) << keys["Categories"];
}

// Every text of an element of the metainfo, or the values of an attribute of it, in their order.
std::vector<std::string> xmlValues(const std::string& xml, const std::string& pattern)
{
    std::vector<std::string> values;
    const std::regex element(pattern);
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), element); it != std::sregex_iterator(); ++it)
        values.push_back((*it)[1]);
    return values;
}

// appstreamcli judges the metadata together with the menu entry and icons it refers to, as a software
// centre reads them from the installed packages.
TEST_F(PackageScript, MetainfoIsValidAndNamesTheMenuEntryCommandsAndEveryVersionOfTheChangelog)
{
    const Outcome validated = runIn(built().work->path(), {"appstreamcli", "validate-tree", "--no-net", "--pedantic",
                                                           built().tree},
                                    std::chrono::minutes(2));
    std::cout << "appstreamcli validate-tree --no-net --pedantic (status " << validated.status << "):\n"
              << validated.text();
    EXPECT_EQ(validated.status, 0);
    static const std::regex complaint(R"(^\s*[EW]: .*)");
    for (const std::string& line : validated.lines)
        EXPECT_FALSE(std::regex_match(line, complaint)) << line;

    const std::string xml = fileText(tree(Metainfo));
    EXPECT_EQ(xmlValues(xml, R"(<id>([^<]*)</id>)"), std::vector<std::string>{fs::path(Metainfo).stem().stem()});
    for (const std::string& entry : xmlValues(xml, R"(<launchable type="desktop-id">([^<]*)</launchable>)"))
        EXPECT_TRUE(fs::exists(tree("usr/share/applications/" + entry))) << entry;
    const std::vector<std::string> binaries = xmlValues(xml, R"(<binary>([^<]*)</binary>)");
    EXPECT_EQ(binaries.size(), 3u);
    for (const std::string& binary : binaries)
        EXPECT_TRUE(fs::exists(tree("usr/games/" + binary))) << binary;

    std::vector<std::pair<std::string, std::string>> releases;
    static const std::regex release(R"x(<release version="([^"]*)" date="([^"]*)")x");
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), release); it != std::sregex_iterator(); ++it)
        releases.emplace_back((*it)[1], (*it)[2]);
    EXPECT_EQ(releases, changelogEntries()) << "the releases of the metainfo, newest first, and debian/changelog";
}

bool holdsFileEnding(const fs::path& folder, const std::string& ending)
{
    return std::any_of(fs::directory_iterator(folder), fs::directory_iterator(), [&](const fs::directory_entry& file) {
        const std::string name = file.path().filename().string();
        return name.size() > ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0;
    });
}

TEST_F(PackageScript, ManualsNameFilesThePackagesHold)
{
    for (const char* page : {"dunmor.6.gz", "dunmor-bench.6.gz"}) {
        const std::string manual = gunzipped(tree(std::string("usr/share/man/man6/") + page));
        static const std::regex path(R"(^\.I (/usr/\S*)$)");
        int paths = 0;
        std::smatch match;
        for (const std::string& line : textLines(manual)) {
            if (!std::regex_match(line, match, path))
                continue;
            ++paths;
            // "Models/*.md2": the folder, and a file of that kind in it.
            const std::string named = match[1];
            const std::size_t star = named.find('*');
            const fs::path place = tree(named.substr(1, star == std::string::npos ? std::string::npos : star - 1));
            EXPECT_TRUE(fs::exists(place)) << page << ": " << named;
            if (star != std::string::npos && fs::exists(place)) {
                EXPECT_TRUE(holdsFileEnding(place, named.substr(star + 1))) << page << ": " << named;
            }
        }
        EXPECT_GE(paths, 3) << page << ":\n" << manual;
    }
}

// The long options in a text, "\-\-" of a manual page read as "--"; --help, which every tool takes, left out.
std::set<std::string> longOptions(std::string text)
{
    for (std::size_t at; (at = text.find("\\-")) != std::string::npos;)
        text.replace(at, 2, "-");
    std::set<std::string> options;
    static const std::regex option(R"(--[a-z][a-z0-9-]*)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
        options.insert(it->str());
    options.erase("--help");
    return options;
}

// Each tool's manual page names the options its own help (or usage) lists, and no others.
TEST_F(PackageScript, ManualsNameTheOptionsTheToolsList)
{
    for (const auto& [tool, page] : std::map<std::string, std::string>{{"dunmor-demo", "dunmor.6.gz"},
                                                                       {"dunmor-bench", "dunmor-bench.6.gz"}}) {
        const Outcome help = runIn(work.path(), {tree("usr/lib/games/dunmor/bin/" + tool).string(), "--help"},
                                   std::chrono::minutes(1));
        const std::set<std::string> listed = longOptions(help.text());
        EXPECT_GE(listed.size(), 5u) << tool << " --help:\n" << help.text();
        EXPECT_EQ(longOptions(gunzipped(tree("usr/share/man/man6/" + page))), listed) << tool << " and " << page;
    }
}

// The start-up lines of castle level 1 up to the main loop, in the game's own order.
bool startsLevelOne(const std::vector<std::string>& lines)
{
    const std::string success = GameProcess::padded("SUCCESS");
    const std::vector<std::string> steps = {GameProcess::padded("* Initializing GLFW: ") + success,
                                            GameProcess::padded("* Opening GLFW-Window: ") + success,
                                            GameProcess::padded("* Loading Level: ") + "../Levels/CastleLevel1.txt",
                                            "* Starting Main Loop..."};
    auto at = lines.begin();
    for (const std::string& step : steps) {
        at = std::find(at, lines.end(), step);
        if (at == lines.end())
            return false;
    }
    return true;
}

TEST_F(PackageScript, InstalledGameStartsFromAnyFolderAnswersItsKeysAndWritesNothing)
{
    ASSERT_NO_FATAL_FAILURE(copyInstalledSystem());
    const std::string folder = work.file("a folder of the player's");
    fs::create_directories(folder);
    const auto before = usrWrites();

    GameProcess game(asPlayer({"dunmor"}), folder);
    ASSERT_FALSE(game.waitForGameWindow().empty()) << game.process().lines().size() << " lines, no window";
    EXPECT_NE(game.title().find("(F2)RenderMode: DisplayLists"), std::string::npos) << game.title();
    game.press("F2");
    ASSERT_TRUE(game.waitForLine("RenderMode: Immediate"));
    std::this_thread::sleep_for(300ms);
    EXPECT_NE(game.title().find("(F2)RenderMode: Immediate"), std::string::npos) << game.title();
    game.press("Escape");
    ASSERT_EQ(game.waitForExit(), 0);

    const auto lines = game.lines();
    EXPECT_TRUE(startsLevelOne(lines)) << lines.size() << " lines, the first: " << (lines.empty() ? "" : lines[0]);
    EXPECT_EQ(game.lastLines(4), ShutdownLines);
    EXPECT_EQ(entriesBelow(folder), std::set<std::string>{});
    EXPECT_EQ(usrWrites(), before);
}

TEST_F(PackageScript, GameCommandTakesNoArguments)
{
    ASSERT_NO_FATAL_FAILURE(copyInstalledSystem());
    const Outcome refused = runIn(work.path(), asPlayer({"dunmor", "--help"}), std::chrono::minutes(1));
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.lines, std::vector<std::string>{
                                 "usage: dunmor (it takes no arguments; the keys are in man 6 dunmor)"});
}

// The package's own autopkgtest (debian/tests), run against the installed packages as autopkgtest runs it:
// as root, with AUTOPKGTEST_TMP set, failing on anything written to standard error.
TEST_F(PackageScript, AutopkgtestsPassAgainstTheInstalledPackages)
{
    const auto control = controlFields(fileText(Checkout + "/debian/tests/control"));
    ASSERT_EQ(control.count("Tests"), 1u);
    for (const std::string& dependency : packagesNamed(control.count("Depends") != 0 ? control.at("Depends") : "")) {
        const std::string status = Subprocess::run({"dpkg-query", "-W", "-f=${Status}", dependency});
        ASSERT_EQ(status.rfind("install ok installed", 0), 0u)
            << "the autopkgtest needs the Debian package " << dependency << " (scripts/setup.sh test)";
    }
    ASSERT_NO_FATAL_FAILURE(copyInstalledSystem());
    for (const std::string& name : packagesNamed(control.at("Tests"))) {
        const std::string scratch = work.file("autopkgtest-" + name);
        fs::create_directories(scratch);
        const std::string errors = work.file(name + ".stderr");
        const Outcome run = runIn(work.path(),
                                  inCopy({"/bin/sh", "-c", "\"$1\" 2>\"$2\"", "sh",
                                          Checkout + "/debian/tests/" + name, errors}),
                                  std::chrono::minutes(3), {"AUTOPKGTEST_TMP=" + scratch});
        EXPECT_EQ(run.status, 0) << name << ":\n" << run.text() << fileText(errors);
        EXPECT_EQ(fileText(errors), "") << name;
        if (name == "smoke") {
            ASSERT_FALSE(run.lines.empty());
            EXPECT_EQ(run.lines.back().rfind("smoke: the game showed its title and quit on Escape: Dunmor:", 0), 0u)
                << run.lines.back();
        }
    }
}

struct ToolRun {
    const char* name;
    std::vector<std::string> command; // found in /usr/games
    bool display;                     // run on a virtual display of the test's; false: with no DISPLAY
    int status;
    std::string lastLine;           // a pattern
    std::vector<std::string> made;  // files the run must leave in the folder it was started in
};

void PrintTo(const ToolRun& run, std::ostream* out)
{
    *out << run.name;
}

class InstalledTool : public PackageScript, public testing::WithParamInterface<ToolRun> {};

// A tool started from a folder of the player's that holds a copy of the shipped demo under a name with
// blanks, a leading dash, a dollar sign and a star, none of which must change on the way.
TEST_P(InstalledTool, TakesItsPathsFromTheFolderItIsStartedIn)
{
    const ToolRun& run = GetParam();
    ASSERT_NO_FATAL_FAILURE(copyInstalledSystem());
    const std::string folder = work.file("player");
    fs::create_directories(folder + "/my demos");
    fs::copy_file(Checkout + "/data/Demos/castles.dmo", folder + "/my demos/-castles $HOME *.dmo");
    const auto before = usrWrites();

    VirtualDisplay display;
    ASSERT_TRUE(display.started()) << display.error();
    std::vector<std::string> command = run.command;
    if (!run.display)
        command.insert(command.begin(), {"env", "-u", "DISPLAY"});
    const Outcome ran = runIn(folder, asPlayer(command), std::chrono::minutes(5),
                              run.display ? display.environment() : std::vector<std::string>{});
    EXPECT_EQ(ran.status, run.status) << ran.text();
    ASSERT_FALSE(ran.lines.empty());
    EXPECT_TRUE(std::regex_match(ran.lines.back(), std::regex(run.lastLine))) << ran.text();
    std::set<std::string> expected{"my demos", "my demos/-castles $HOME *.dmo"};
    expected.insert(run.made.begin(), run.made.end());
    EXPECT_EQ(entriesBelow(folder), expected);
    EXPECT_EQ(usrWrites(), before);
}

// The bench's results as it writes them for these workloads.
std::vector<std::string> benchResults(const std::string& folder, const std::vector<std::string>& workloads)
{
    std::vector<std::string> files{folder, folder + "/frames.csv", folder + "/results.md", folder + "/results.json"};
    for (const std::string& workload : workloads)
        files.push_back(folder + "/chart-" + workload + ".svg");
    return files;
}

// A bench run as short as it goes: one mode, one setting, a few frames, no comparison of the modes.
std::vector<std::string> shortBench(std::vector<std::string> workload)
{
    workload.insert(workload.begin(), "dunmor-bench");
    for (const char* option : {"--frames", "3", "--warmup", "1", "--modes", "4", "--culling", "on", "--scaling",
                               "none", "--no-validate"})
        workload.push_back(option);
    return workload;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, InstalledTool,
    testing::Values(
        ToolRun{"DemoPlaysTheShippedDemoByTheManualsPath",
                {"dunmor-demo", "play", "/usr/share/games/dunmor/Demos/castles.dmo", "--passes", "60"},
                true, 0, R"(\* Exit\.\.\.)", {}},
        ToolRun{"DemoTakesRelativePathsAsTyped",
                {"dunmor-demo", "timedemo", "my demos/-castles $HOME *.dmo", "--passes", "30", "--pictures",
                 "shots of *", "--pictures-at", "30"},
                true, 0, R"(30 frames \d+\.\d seconds .*)", {"shots of *", "shots of */pass-00030.png"}},
        ToolRun{"DemoNamesAMissingRelativeFileAsTyped", {"dunmor-demo", "timedemo", "-nowhere/castles.dmo"}, true, 2,
                R"(-nowhere/castles\.dmo: .+)", {}},
        // Without a display the bench starts a virtual one of its own.
        ToolRun{"BenchWritesItsResultsIntoTheFolderItIsStartedIn", shortBench({"--level", "1"}), false, 0,
                R"(Written to .*/player/bench-results: frames\.csv chart-CastleLevel1\.svg results\.md results\.json)",
                benchResults("bench-results", {"CastleLevel1"})},
        ToolRun{"BenchTakesRelativePathsAsTyped",
                shortBench({"--demo", "my demos/-castles $HOME *.dmo", "--passes", "20", "--rounds", "1", "--out",
                            "results of *"}),
                true, 0, R"(Written to .*/player/results of \*: frames\.csv chart-.+\.svg results\.md results\.json)",
                benchResults("results of *", {"-castles $HOME *"})},
        // Without a workload: the standard run, with the shipped demo the package holds.
        ToolRun{"BenchWithoutAWorkloadMakesTheStandardRun", shortBench({"--passes", "10", "--rounds", "1"}), true, 0,
                R"(Written to .*/player/bench-results: frames\.csv chart-CastleLevel1\.svg chart-CastleLevel2\.svg )"
                R"(chart-castles\.svg results\.md results\.json)",
                benchResults("bench-results", {"CastleLevel1", "CastleLevel2", "castles"})}),
    [](const testing::TestParamInfo<ToolRun>& info) { return std::string(info.param.name); });

struct DataDamage {
    const char* name;
    std::vector<std::string> damage; // a command run as root in the installed system
    bool levelFails;                 // the game ends after the level's error line
    std::string (*line)();           // the line the damage must cause; none beyond the ending when null
};

void PrintTo(const DataDamage& damage, std::ostream* out)
{
    *out << damage.name;
}

class InstalledGameData : public PackageScript, public testing::WithParamInterface<DataDamage> {};

// A missing or damaged data folder gives the game's own lines and ending, as a build from source does.
TEST_P(InstalledGameData, MissingOrDamagedGivesTheGamesOwnLines)
{
    const DataDamage& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(copyInstalledSystem());
    const Outcome damaged = runIn(work.path(), inCopy(c.damage), std::chrono::minutes(1));
    ASSERT_EQ(damaged.status, 0) << damaged.text();

    GameProcess game(asPlayer({"dunmor"}), work.path());
    if (c.levelFails) {
        ASSERT_EQ(game.waitForExit(), 0);
        ASSERT_FALSE(game.lines().empty());
        EXPECT_EQ(game.lines().back(), GameProcess::padded("ERROR WHILE LEVEL LOADING"));
    } else {
        ASSERT_FALSE(game.waitForGameWindow().empty()) << "no game window";
        game.press("Escape");
        ASSERT_EQ(game.waitForExit(), 0);
        EXPECT_EQ(game.lastLines(4), ShutdownLines);
    }
    if (c.line != nullptr) {
        const auto lines = game.lines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.line()), lines.end()) << "missing line: " << c.line();
    }
}

// What the texture reader says about the first 1000 bytes of the wall's texture.
std::string truncatedWallLine()
{
    std::vector<std::uint8_t> bytes;
    BinaryFile::read(std::string(DUNMOR_STAGE_DIR) + "/Textures/wall.tga", bytes);
    bytes.resize(1000);
    TgaImage image;
    return std::string(tgaErrorMessage(decodeTga(bytes, image))) + " - ../Textures/wall.tga";
}

INSTANTIATE_TEST_SUITE_P(
    Runs, InstalledGameData,
    testing::Values(DataDamage{"MissingModelsFolder", {"rm", "-r", "/" + GameData + "/Models"}, true, nullptr},
                    DataDamage{"MissingLevel", {"rm", "/" + GameData + "/Levels/CastleLevel1.txt"}, true, nullptr},
                    DataDamage{"TruncatedTexture",
                               {"truncate", "-s", "1000", "/" + GameData + "/Textures/wall.tga"},
                               false, truncatedWallLine}),
    [](const testing::TestParamInfo<DataDamage>& info) { return std::string(info.param.name); });

TEST_F(PackageScript, PurgedWithAptNoneOfTheirFilesRemain)
{
    ASSERT_NO_FATAL_FAILURE(copyInstalledSystem());
    const Outcome purged = runIn(work.path(), inCopy({"apt-get", "purge", "-y", Game, Data}),
                                 std::chrono::minutes(5), {"DEBIAN_FRONTEND=noninteractive"});
    ASSERT_EQ(purged.status, 0) << purged.text();

    // Their files and links, and the folders they brought that this system did not have.
    std::vector<std::string> check{
        "sh", "-c", R"(for path; do if [ -e "$path" ] || [ -L "$path" ]; then echo "$path"; fi; done)", "sh"};
    for (const std::string& entry : entriesBelow(built().tree)) {
        const fs::path path = fs::path("/") / entry;
        if (!fs::is_directory(tree(entry)) || fs::is_symlink(tree(entry)) || !fs::exists(path))
            check.push_back(path.string());
    }
    const Outcome left = runIn(work.path(), inCopy(check), std::chrono::minutes(1));
    EXPECT_EQ(left.status, 0) << left.text();
    EXPECT_EQ(left.lines, std::vector<std::string>{});
    for (const std::string& package : {Game, Data}) {
        const Outcome status = runIn(work.path(), inCopy({"dpkg-query", "-W", "-f=${db:Status-Abbrev}", package}),
                                     std::chrono::minutes(1));
        // Purged: dpkg knows nothing of it, or knows it as not installed, with no files of its configuration.
        EXPECT_TRUE(status.status != 0 || status.text() == "un \n") << package << ": " << status.text();
    }
}

// Where two unpacked packages differ: the paths whose kind or bytes are not the same.
std::vector<std::string> differences(const fs::path& first, const fs::path& second)
{
    std::set<std::string> paths = entriesBelow(first);
    const std::set<std::string> others = entriesBelow(second);
    paths.insert(others.begin(), others.end());
    std::vector<std::string> differing;
    for (const std::string& path : paths) {
        const fs::path a = first / path;
        const fs::path b = second / path;
        if (fs::is_directory(a) && fs::is_directory(b))
            continue;
        if (fs::symlink_status(a).type() != fs::symlink_status(b).type() ||
            (fs::is_regular_file(a) && fileText(a) != fileText(b)) ||
            (fs::is_symlink(a) && fs::read_symlink(a) != fs::read_symlink(b)))
            differing.push_back(path);
    }
    return differing;
}

// A build dependency the machine lacks and setup.sh does not know of, as in a checkout whose debian/control
// names one the script's list misses: dpkg-checkbuilddeps names it, and the script shows that and stops.
TEST(PackageScriptWithoutABuildDependency, NamesItAndStops)
{
    ASSERT_EQ(missingTools(), "");
    TempDir work;
    const std::string copy = work.file("checkout");
    fs::create_directories(copy);
    int status = -1;
    const std::string copied = Subprocess::run(
        {"/bin/bash", "-o", "pipefail", "-c",
         "cd \"$2\" && git ls-files -z --cached --others --exclude-standard --deduplicate | "
         "xargs -0 sh -c 'for f; do [ -e \"$f\" ] && printf \"%s\\0\" \"$f\"; done' sh | "
         "xargs -0 cp -a --parents -t \"$1\" -- && git -C \"$1\" init -q",
         "bash", copy, Checkout},
        {}, &status);
    ASSERT_EQ(status, 0) << copied;
    std::string control = fileText(copy + "/debian/control");
    const std::string first = "Build-Depends: ";
    ASSERT_NE(control.find(first), std::string::npos);
    control.insert(control.find(first) + first.size(), "dunmor-no-such-package,\n               ");
    work.write("checkout/debian/control", control);

    const std::string dist = work.file("dist");
    const Outcome made = runIn(copy, {"./scripts/package.sh"}, std::chrono::minutes(5), {"PACKAGE_DIST=" + dist});
    EXPECT_EQ(made.status, 1) << made.text();
    EXPECT_NE(std::find(made.lines.begin(), made.lines.end(),
                        "dpkg-checkbuilddeps: error: Unmet build dependencies: dunmor-no-such-package"),
              made.lines.end())
        << made.text();
    for (const std::string& file : entriesBelow(dist))
        EXPECT_EQ(fs::path(file).extension(), ".build") << "only the log is written: " << file;
}

class RebuiltPackage : public PackageScript, public testing::WithParamInterface<std::string> {};

// Instantiated last, so that the second build has had the other tests' time to run.
TEST_P(RebuiltPackage, FromAnotherCopyElsewhereLaterIsTheSameByteForByte)
{
    Subprocess& second = *packages().secondBuild;
    Outcome made;
    made.status = second.waitForExit(std::chrono::minutes(30));
    made.lines = second.lines();
    ASSERT_EQ(madeAll(made, built().secondDist), "");
    const std::string first = built().dist.deb(GetParam());
    const std::string again = built().secondDist.deb(GetParam());
    if (fileText(first) == fileText(again))
        return;
    std::string detail;
    for (const std::string part : {"control", "data"}) {
        const std::string a = work.file("first/" + part);
        const std::string b = work.file("second/" + part);
        fs::create_directories(a);
        fs::create_directories(b);
        Subprocess::run({"dpkg-deb", part == "control" ? "-e" : "-x", first, a});
        Subprocess::run({"dpkg-deb", part == "control" ? "-e" : "-x", again, b});
        for (const std::string& path : differences(a, b))
            detail += " " + part + ":" + path;
    }
    ADD_FAILURE() << first << " and " << again << " differ"
                  << (detail.empty() ? " in the archives' own bytes (dates, order or compression)"
                                     : "; the files that differ:" + detail);
}

INSTANTIATE_TEST_SUITE_P(Packages, RebuiltPackage, testing::Values(Game, Data, Symbols),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

} // namespace
