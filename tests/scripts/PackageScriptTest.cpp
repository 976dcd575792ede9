// scripts/package.sh run on this build's binaries, its package judged the way Debian judges packages
// (lintian, desktop-file-validate) and used the way a player uses it: installed with apt-get into a throwaway
// copy of this system (tests/scripts/throwaway-root.sh), started from a folder of its own, and removed again.
// The package is made and installed once; every test works in a copy of that installed system, so the tests
// depend on no order and the system itself is never written.
#include "pictures/PngFile.h"
#include "platform/BinaryFile.h"
#include "processes/Subprocess.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"
#include "textures/TgaReader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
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

std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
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

struct Package {
    std::string error;     // why there is no package to test; empty when there is
    std::unique_ptr<TempDir> work;
    std::string deb;       // the package file
    std::string tree;      // its files, unpacked
    std::string fields;    // its control fields, as dpkg-deb prints them
    std::string installed; // a throwaway root with the package installed
};

// The Debian package that provides each program the package tests run.
const std::vector<std::pair<std::string, std::string>> TestTools = {
    {"lintian", "lintian"},
    {"desktop-file-validate", "desktop-file-utils"},
    {"dpkg-shlibdeps", "dpkg-dev"},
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

void makePackage(Package& package)
{
    const std::string dist = package.work->file("dist");
    const Outcome made = runIn(Checkout, {"./scripts/package.sh"}, std::chrono::minutes(20),
                               {"PACKAGE_BUILD=" + std::string(DUNMOR_BINARY_DIR), "PACKAGE_DIST=" + dist});
    const std::string expected = dist + "/dunmor_" + Version + "_amd64.deb";
    if (made.status != 0 || made.lines.empty() || made.lines.back() != expected) {
        package.error = "package.sh (status " + std::to_string(made.status) + ") did not write " + expected + ":\n" +
                        made.text();
        return;
    }
    package.deb = expected;
    package.tree = package.work->file("tree");
    int status = -1;
    const std::string out = Subprocess::run({"dpkg-deb", "-x", package.deb, package.tree}, {}, &status);
    if (status != 0)
        package.error = "dpkg-deb -x failed: " + out;
    package.fields = Subprocess::run({"dpkg-deb", "--field", package.deb});
}

// apt-get installs the package file by its path, as a player would, into a throwaway root.
void installPackage(Package& package)
{
    package.installed = package.work->file("installed");
    const std::string file = "./" + fs::path(package.deb).filename().string();
    const Outcome install =
        runIn(package.work->file("dist"),
              inRoot(package.installed, {"apt-get", "install", "-y", "--no-install-recommends", file}),
              std::chrono::minutes(5), {"DEBIAN_FRONTEND=noninteractive"});
    if (install.status != 0)
        package.error = "apt-get install " + file + " failed (status " + std::to_string(install.status) + "):\n" +
                        install.text();
}

const Package& package()
{
    static Package made = [] {
        Package package;
        package.error = missingTools();
        if (!package.error.empty())
            return package;
        package.work = std::make_unique<TempDir>();
        makePackage(package);
        if (package.error.empty())
            installPackage(package);
        return package;
    }();
    return made;
}

class PackageScript : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(package().error, ""); }
    const Package& built() const { return package(); }
    fs::path tree(const std::string& relative) const { return fs::path(built().tree) / relative; }

    // Makes `root` a throwaway copy of the system with the package installed, for this test alone.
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
    return readText(path).rfind("\x7f" "ELF", 0) == 0;
}

TEST_F(PackageScript, HoldsTheCommandsBinariesDataMenuEntryIconsManualAndDocuments)
{
    // Each file the package holds besides the data, and what its first bytes must be.
    const std::map<std::string, std::string> files = {
        {"usr/games/dunmor", "#!/bin/sh\n"},
        {"usr/games/dunmor-demo", "#!/bin/sh\n"},
        {"usr/lib/games/dunmor/bin/dunmor", "\x7f" "ELF"},
        {"usr/lib/games/dunmor/bin/dunmor-demo", "\x7f" "ELF"},
        {"usr/share/applications/dunmor.desktop", "[Desktop Entry]\n"},
        {"usr/share/icons/hicolor/48x48/apps/dunmor.png", "\x89PNG"},
        {"usr/share/icons/hicolor/128x128/apps/dunmor.png", "\x89PNG"},
        {"usr/share/icons/hicolor/256x256/apps/dunmor.png", "\x89PNG"},
        {"usr/share/man/man6/dunmor.6.gz", "\x1f\x8b"},
        {"usr/share/doc/dunmor/copyright",
         "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"},
        {"usr/share/doc/dunmor/changelog.gz", "\x1f\x8b"},
        {"usr/share/lintian/overrides/dunmor", "# "},
    };
    // Links, and where they point.
    const std::map<std::string, std::string> links = {
        {"usr/lib/games/dunmor/Levels", "../../../share/games/dunmor/Levels"},
        {"usr/lib/games/dunmor/Models", "../../../share/games/dunmor/Models"},
        {"usr/lib/games/dunmor/Textures", "../../../share/games/dunmor/Textures"},
        {"usr/share/man/man6/dunmor-demo.6.gz", "dunmor.6.gz"},
    };
    // The data, byte for byte as the build made it or the checkout holds it.
    std::map<std::string, fs::path> data = {
        {GameData + "/Demos/castles.dmo", Checkout + "/data/Demos/castles.dmo"}};
    for (const auto& [folder, source] : std::map<std::string, std::string>{
             {"Levels", Checkout + "/data/Levels"},
             {"Models", std::string(DUNMOR_STAGE_DIR) + "/Models"},
             {"Textures", std::string(DUNMOR_STAGE_DIR) + "/Textures"}}) {
        for (const std::string& entry : entriesBelow(source))
            data[GameData + "/" + folder + "/" + entry] = fs::path(source) / entry;
    }
    ASSERT_GT(data.size(), 20u);

    std::set<std::string> unexpected;
    std::set<std::string> missing;
    for (const auto* expected : {&files, &links})
        for (const auto& [path, content] : *expected)
            missing.insert(path);
    for (const auto& [path, source] : data)
        missing.insert(path);
    for (const auto& entry : fs::recursive_directory_iterator(built().tree)) {
        const std::string path = entry.path().lexically_relative(built().tree).string();
        if (entry.is_directory() && !entry.is_symlink())
            continue;
        missing.erase(path);
        if (files.count(path) != 0) {
            EXPECT_EQ(readText(entry.path()).rfind(files.at(path), 0), 0u) << path;
        } else if (links.count(path) != 0) {
            ASSERT_TRUE(entry.is_symlink()) << path;
            EXPECT_EQ(fs::read_symlink(entry.path()).string(), links.at(path));
            EXPECT_TRUE(fs::exists(entry.path())) << path << " leads nowhere";
        } else if (data.count(path) != 0) {
            EXPECT_EQ(readText(entry.path()), readText(data.at(path))) << path;
        } else {
            unexpected.insert(path);
        }
        // Architecture-dependent files stay out of /usr/share.
        if (path.rfind("usr/share/", 0) == 0 && entry.is_regular_file()) {
            EXPECT_FALSE(isElf(entry.path())) << path;
        }
    }
    EXPECT_EQ(unexpected, std::set<std::string>{});
    EXPECT_EQ(missing, std::set<std::string>{});

    for (const char* command : {"usr/games/dunmor", "usr/games/dunmor-demo",
                                       "usr/lib/games/dunmor/bin/dunmor", "usr/lib/games/dunmor/bin/dunmor-demo"})
        EXPECT_EQ(fs::status(tree(command)).permissions() & fs::perms::all, static_cast<fs::perms>(0755)) << command;
    const std::string changelog = gunzipped(tree("usr/share/doc/dunmor/changelog.gz"));
    EXPECT_EQ(changelog.rfind("dunmor (" + Version + ") ", 0), 0u) << changelog;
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

// Each field of the package's control file.
std::map<std::string, std::string> controlFields(const std::string& text)
{
    std::map<std::string, std::string> fields;
    std::istringstream in(text);
    std::string name;
    for (std::string line; std::getline(in, line);) {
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
    std::istringstream out(Subprocess::run({"dpkg-query", "-S", "*/" + soname}));
    for (std::string line; std::getline(out, line);) {
        const std::set<std::string> owners = packagesNamed(line.substr(0, line.find(": ")));
        names.insert(owners.begin(), owners.end());
    }
    return names;
}

TEST_F(PackageScript, ControlNamesTheVersionAndTheLibrariesTheBinariesNeed)
{
    const auto fields = controlFields(built().fields);
    EXPECT_EQ(fields.at("Package"), "dunmor");
    EXPECT_EQ(fields.at("Version"), Version);
    EXPECT_EQ(fields.at("Architecture"), "amd64");
    EXPECT_EQ(fields.at("Section"), "games");
    ASSERT_EQ(fields.count("Depends"), 1u) << built().fields;
    const std::set<std::string> depends = packagesNamed(fields.at("Depends"));

    // Every library a binary was linked against comes from a package the package depends on.
    std::set<std::string> needed;
    for (const std::string binary : {"dunmor", "dunmor-demo"}) {
        std::istringstream dynamic(
            Subprocess::run({"readelf", "-d", tree("usr/lib/games/dunmor/bin/" + binary).string()}));
        static const std::regex library(R"(\(NEEDED\).*\[(.*)\])");
        std::smatch match;
        for (std::string line; std::getline(dynamic, line);) {
            if (std::regex_search(line, match, library))
                needed.insert(match[1]);
        }
    }
    ASSERT_GE(needed.size(), 4u) << "libc, the C++ library, GL and the window library at least";
    for (const std::string& soname : needed) {
        const std::set<std::string> holders = packagesHolding(soname);
        EXPECT_TRUE(std::any_of(holders.begin(), holders.end(),
                                [&](const std::string& holder) { return depends.count(holder) != 0; }))
            << soname << " is in no package of Depends: " << fields.at("Depends");
    }
}

TEST_F(PackageScript, LintianFindsNoErrorAndNoWarning)
{
    const Outcome lintian =
        runIn(built().work->path(), {"lintian", "--display-info", built().deb}, std::chrono::minutes(10));
    // Shown in every run, so that what lintian says can be read whether or not it fails the test.
    std::cout << "lintian " << fs::path(built().deb).filename().string() << " (status " << lintian.status << "):\n"
              << lintian.text();
    EXPECT_EQ(lintian.status, 0);
    for (const std::string& line : lintian.lines) {
        EXPECT_NE(line.rfind("E: ", 0), 0u) << line;
        EXPECT_NE(line.rfind("W: ", 0), 0u) << line;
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
    std::istringstream in(readText(entry));
    for (std::string line; std::getline(in, line);) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos)
            keys[line.substr(0, equals)] = line.substr(equals + 1);
    }
    EXPECT_TRUE(fs::exists(tree("usr/games/" + keys["Exec"]))) << "Exec=" << keys["Exec"];
    EXPECT_TRUE(fs::exists(tree("usr/share/icons/hicolor/48x48/apps/" + keys["Icon"] + ".png")))
        << "Icon=" << keys["Icon"];
    EXPECT_EQ(keys["Categories"].rfind("Game;", 0), 0u) << keys["Categories"];
}

bool holdsFileEnding(const fs::path& folder, const std::string& ending)
{
    return std::any_of(fs::directory_iterator(folder), fs::directory_iterator(), [&](const fs::directory_entry& file) {
        const std::string name = file.path().filename().string();
        return name.size() > ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0;
    });
}

TEST_F(PackageScript, ManualNamesFilesThePackageHolds)
{
    const std::string manual = gunzipped(tree("usr/share/man/man6/dunmor.6.gz"));
    static const std::regex path(R"(^\.I (/usr/\S*)$)");
    std::istringstream in(manual);
    int paths = 0;
    std::smatch match;
    for (std::string line; std::getline(in, line);) {
        if (!std::regex_match(line, match, path))
            continue;
        ++paths;
        // "Models/*.md2": the folder, and a file of that kind in it.
        const std::string named = match[1];
        const std::size_t star = named.find('*');
        const fs::path place = tree(named.substr(1, star == std::string::npos ? std::string::npos : star - 1));
        EXPECT_TRUE(fs::exists(place)) << named;
        if (star != std::string::npos && fs::exists(place)) {
            EXPECT_TRUE(holdsFileEnding(place, named.substr(star + 1))) << named;
        }
    }
    EXPECT_GE(paths, 5) << manual;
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

struct DemoRun {
    const char* name;
    std::vector<std::string> arguments; // after dunmor-demo
    int status;
    std::string lastLine;           // a pattern
    std::vector<std::string> made;  // files the run must leave in the folder it was started in
};

void PrintTo(const DemoRun& run, std::ostream* out)
{
    *out << run.name;
}

class InstalledDemoTool : public PackageScript, public testing::WithParamInterface<DemoRun> {};

// The demo tool started from a folder of the player's that holds a copy of the shipped demo under a name
// with blanks, a leading dash, a dollar sign and a star, none of which must change on the way.
TEST_P(InstalledDemoTool, TakesItsPathsFromTheFolderItIsStartedIn)
{
    const DemoRun& run = GetParam();
    ASSERT_NO_FATAL_FAILURE(copyInstalledSystem());
    const std::string folder = work.file("player");
    fs::create_directories(folder + "/my demos");
    fs::copy_file(Checkout + "/data/Demos/castles.dmo", folder + "/my demos/-castles $HOME *.dmo");
    const auto before = usrWrites();

    VirtualDisplay display;
    ASSERT_TRUE(display.started()) << display.error();
    std::vector<std::string> command = {"dunmor-demo"};
    command.insert(command.end(), run.arguments.begin(), run.arguments.end());
    const Outcome demo = runIn(folder, asPlayer(command), std::chrono::minutes(5), display.environment());
    EXPECT_EQ(demo.status, run.status) << demo.text();
    ASSERT_FALSE(demo.lines.empty());
    EXPECT_TRUE(std::regex_match(demo.lines.back(), std::regex(run.lastLine))) << demo.lines.back();
    std::set<std::string> expected{"my demos", "my demos/-castles $HOME *.dmo"};
    expected.insert(run.made.begin(), run.made.end());
    EXPECT_EQ(entriesBelow(folder), expected);
    EXPECT_EQ(usrWrites(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, InstalledDemoTool,
    testing::Values(
        DemoRun{"ShippedDemoByTheManualsPath",
                {"play", "/usr/share/games/dunmor/Demos/castles.dmo", "--passes", "60"},
                0, R"(\* Exit\.\.\.)", {}},
        DemoRun{"RelativePathsAsTyped",
                {"timedemo", "my demos/-castles $HOME *.dmo", "--passes", "30", "--pictures", "shots of *",
                 "--pictures-at", "30"},
                0, R"(30 frames \d+\.\d seconds .*)", {"shots of *", "shots of */pass-00030.png"}},
        DemoRun{"MissingRelativeFileNamedAsTyped", {"timedemo", "-nowhere/castles.dmo"}, 2,
                R"(-nowhere/castles\.dmo: .+)", {}}),
    [](const testing::TestParamInfo<DemoRun>& info) { return std::string(info.param.name); });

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

TEST_F(PackageScript, RemovedWithAptNoneOfItsFilesRemain)
{
    ASSERT_NO_FATAL_FAILURE(copyInstalledSystem());
    const Outcome removed = runIn(work.path(), inCopy({"apt-get", "remove", "-y", "dunmor"}),
                                  std::chrono::minutes(5), {"DEBIAN_FRONTEND=noninteractive"});
    ASSERT_EQ(removed.status, 0) << removed.text();

    // Its files and links, and the folders it brought that this system did not have.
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
    const Outcome status = runIn(work.path(), inCopy({"dpkg-query", "-W", "-f=${db:Status-Status}", "dunmor"}),
                                 std::chrono::minutes(1));
    EXPECT_NE(status.text(), "installed\n");
}

} // namespace
