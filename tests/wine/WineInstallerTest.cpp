// The installer under Wine, used as a player uses it: a silent install for the current user into a folder
// of any name or for all users into Program Files, the game started from the installed folder or through
// its Start-menu entry with the Linux game's console, an install over the first, and the uninstaller that
// the system's list of programs names, run silently, which leaves only what the player added.
#include "support/CastleLevel.h"
#include "support/GameProcess.h"
#include "support/Stage.h"
#include "support/TempDir.h"
#include "wine/WineSession.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

const char* const UninstallKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Dunmor";

// A Windows path of the prefix as the Linux path it stands for: C: is the prefix's drive_c, Z: the root.
fs::path linuxPathOf(const std::string& windowsPath)
{
    std::string rest = windowsPath.substr(2);
    std::replace(rest.begin(), rest.end(), '\\', '/');
    const fs::path root = windowsPath.rfind("C:", 0) == 0 ? driveC() : fs::path("/");
    return fs::u8path(root.u8string() + rest);
}

// What cmd says a variable of the Windows environment holds ("%APPDATA%").
std::string windowsVariable(const std::string& name)
{
    int status = -1;
    const std::vector<std::string> lines =
        WineSession::get().prefix().run(driveC().string(), "cmd", {"/c", "echo " + name}, &status);
    for (const std::string& line : lines) {
        if (line.size() > 2 && line[1] == ':')
            return line;
    }
    return "";
}

// The values of the game's entry in the system's list of programs, under HKCU or HKLM; empty without one.
// reg writes its queries in the console's code page, but exports the key in UTF-16, which keeps every letter
// of a folder's name: "Name"="text" with \\ and \" escaped, dword:... for numbers.
std::map<std::string, std::string> listEntry(const std::string& root)
{
    TempDir folder;
    const fs::path exported = fs::path(folder.path()) / "entry.reg";
    int status = -1;
    WineSession::get().prefix().run(folder.path(), "reg",
                                    {"export", root + "\\" + UninstallKey, windowsPathOf(exported), "/y"}, &status);
    std::ifstream in(exported, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string text;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) // after the byte-order mark
        appendUtf8(text, static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
    std::map<std::string, std::string> values;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t equals = line.find("\"=");
        if (line.empty() || line[0] != '"' || equals == std::string::npos)
            continue;
        std::string value;
        const std::size_t start = equals + 2;
        const bool quoted = start < line.size() && line[start] == '"';
        for (std::size_t at = start + (quoted ? 1 : 0); at < line.size() && line[at] != '\r'; ++at) {
            if (quoted && line[at] == '"')
                break;
            if (quoted && line[at] == '\\' && at + 1 < line.size())
                ++at;
            value += line[at];
        }
        values[line.substr(1, equals - 1)] = value;
    }
    return values;
}

// Every file below a folder, by its path from there with '/'.
std::set<std::string> filesBelow(const fs::path& folder)
{
    std::set<std::string> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file())
            files.insert(fs::relative(it->path(), folder).generic_u8string());
    }
    return files;
}

// What the installer must install: the files of the zip, as the Windows build staged them, and its uninstaller.
std::set<std::string> zipFiles()
{
    const fs::path stage = fs::path(windowsStageBin()).parent_path();
    std::set<std::string> files = {"README.txt", "uninstall.exe"};
    for (const char* folder : {"bin", "Levels", "Models", "Textures", "Demos"}) {
        for (const std::string& file : filesBelow(stage / folder))
            files.insert(std::string(folder) + "/" + file);
    }
    return files;
}

// Whether a file holds the text in UTF-16, as a shortcut keeps its arguments and working folder.
bool holdsWideText(const fs::path& file, const std::string& ascii)
{
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string wide;
    for (char c : ascii)
        wide += std::string{c, '\0'};
    return bytes.find(wide) != std::string::npos;
}

// The Linux game's console from start-up through Escape on the castle levels, once for the program.
const std::vector<std::string>& linuxLines()
{
    static const std::vector<std::string> lines = [] {
        Stage stage;
        stage.linkGeneratedAssets();
        stage.writeLevel(1, castleLevelText(1));
        stage.writeLevel(2, castleLevelText(2));
        GameProcess game(stage);
        if (!game.waitForGameWindow().empty())
            game.press("Escape");
        game.waitForExit();
        return game.lines();
    }();
    return lines;
}

// Starts a command of the game, quits it with Escape once its window shows and waits for its end.
int playUntilEscape(GameProcess& game)
{
    if (!game.waitForGameWindow(60s).empty())
        game.press("Escape");
    return game.waitForExit();
}

// The game started from the installed bin folder: its console lines.
std::vector<std::string> startFromBin(const fs::path& bin, int& status)
{
    const WineSession& wine = WineSession::get();
    GameProcess game(bin.string(), wine.display(), wine.prefix().command((bin / "dunmor.exe").string()));
    status = playUntilEscape(game);
    return game.lines();
}

// The game started through a shortcut, as the Start menu starts it, on a console of its own: what it wrote
// there, line by line.
std::vector<std::string> startThroughShortcut(const fs::path& shortcut, int& status)
{
    const WineSession& wine = WineSession::get();
    GameCommand command = wine.prefix().command("start", {"/wait", windowsPathOf(shortcut)});
    setEnvironment(command, "WINEDEBUG=-all,trace+console");
    command.mergeStderr = true;
    GameProcess game(driveC().string(), wine.display(), command);
    status = playUntilEscape(game);
    std::vector<std::string> lines;
    std::istringstream text(consoleText(game.lines()));
    for (std::string line; std::getline(text, line);)
        lines.push_back(line.substr(0, line.find('\r')));
    return lines;
}

struct InstallKind {
    const char* name;
    const char* options;       // of the setup, after /S
    const char* folderName;    // made for the install and given with /D=; empty: the default folder
    const char* defaultFolder; // the default folder, as a Windows path
    const char* registryRoot;  // where the list of programs has the entry
    const char* startMenuRoot; // the variable naming the folder of the Start menu's folder
    // Wine's `start` cannot open a shortcut whose target has a letter outside the ANSI code page, so the
    // game in such a folder is started from its bin folder.
    bool throughShortcut;
};

void PrintTo(const InstallKind& kind, std::ostream* out)
{
    *out << kind.name;
}

const InstallKind InstallKinds[] = {
    {"ForTheCurrentUserIntoAFolderOfAnyName", "", AnyFolderName, "", "HKCU", "%APPDATA%", false},
    {"ForAllUsersIntoProgramFiles", " /AllUsers", "", "C:\\Program Files\\Dunmor", "HKLM", "%ProgramData%", true},
};

class WineInstaller : public testing::TestWithParam<InstallKind> {
protected:
    // Runs the setup as a command prompt would, where /D= takes the rest of the line, spaces and all.
    int install(const std::string& arguments)
    {
        const fs::path setup(windowsInstaller());
        int status = -1;
        const std::vector<std::string> lines = WineSession::get().prefix().run(
            setup.parent_path().string(), "cmd", {"/c", setup.filename().string() + " /S" + arguments}, &status);
        EXPECT_EQ(status, 0) << joined(lines);
        return status;
    }

    // Runs the entry's silent uninstaller, which copies itself away and returns at once, and waits until
    // it has taken the entry away.
    bool uninstall(const std::map<std::string, std::string>& entry)
    {
        const std::string quiet = entry.at("QuietUninstallString");
        const std::size_t end = quiet.find('"', 1);
        int status = -1;
        WineSession::get().prefix().run(driveC().string(), quiet.substr(1, end - 1), {"/S"}, &status);
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (!listEntry(GetParam().registryRoot).empty() || fs::exists(linuxPathOf(entry.at("InstallLocation")) / "uninstall.exe")) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(200ms);
        }
        return status == 0;
    }

    TempDir parent;
};

TEST_P(WineInstaller, InstallsRunsInstallsAgainAndUninstallsLeavingWhatThePlayerAdded)
{
    const InstallKind& kind = GetParam();
    std::string arguments = kind.options;
    const fs::path chosen = fs::u8path(parent.path() + "/" + kind.folderName);
    if (*kind.folderName != '\0')
        arguments += " /D=" + windowsPathOf(chosen);
    ASSERT_EQ(install(arguments), 0);

    std::map<std::string, std::string> entry = listEntry(kind.registryRoot);
    ASSERT_FALSE(entry.empty()) << "no entry in the list of programs under " << kind.registryRoot;
    const std::string location = entry["InstallLocation"];
    const fs::path installed = linuxPathOf(location);
    EXPECT_EQ(location, *kind.folderName != '\0' ? windowsPathOf(chosen) : std::string(kind.defaultFolder));
    EXPECT_EQ(entry["DisplayName"], "Dunmor");
    EXPECT_EQ(entry["DisplayVersion"], DUNMOR_VERSION);
    EXPECT_EQ(entry["UninstallString"], "\"" + location + "\\uninstall.exe\"");
    EXPECT_EQ(entry["QuietUninstallString"], "\"" + location + "\\uninstall.exe\" /S");
    EXPECT_EQ(filesBelow(installed), zipFiles());
    const fs::path startMenu =
        linuxPathOf(windowsVariable(kind.startMenuRoot)) / "Microsoft/Windows/Start Menu/Programs/Dunmor";
    EXPECT_TRUE(fs::is_regular_file(startMenu / "Dunmor.lnk"));
    EXPECT_TRUE(holdsWideText(startMenu / "Dunmor demo replay.lnk", "play ..\\Demos\\castles.dmo"));
    EXPECT_TRUE(holdsWideText(startMenu / "Dunmor demo replay.lnk", "\\bin"));

    int status = -1;
    const std::vector<std::string> lines = kind.throughShortcut ? startThroughShortcut(startMenu / "Dunmor.lnk", status)
                                                                : startFromBin(installed / "bin", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(withLinuxSeparators(lines), linuxLines());
    // The installed bench, started from a folder of the player's, compares two modes there.
    const std::vector<std::string> bench = WineSession::get().prefix().run(
        parent.path(), windowsPathOf(installed / "bin" / "dunmor-bench.exe"),
        {"--validate-only", "--level", "1", "--modes", "1,4", "--culling", "on", "--validate-frames", "1"}, &status);
    EXPECT_EQ(status, 0) << joined(bench);
    EXPECT_TRUE(fs::is_regular_file(fs::path(parent.path()) / "bench-results" / "results.json")) << joined(bench);

    // A recording of the player's own, then the setup run again over the install.
    std::ofstream(installed / "bin" / "Aufnahme.dmo") << "mine";
    ASSERT_EQ(install(arguments), 0);
    std::set<std::string> withTheRecording = zipFiles();
    withTheRecording.insert("bin/Aufnahme.dmo");
    EXPECT_EQ(filesBelow(installed), withTheRecording);
    entry = listEntry(kind.registryRoot);
    EXPECT_EQ(entry["InstallLocation"], location);

    ASSERT_TRUE(uninstall(entry)) << "the uninstaller did not finish";
    EXPECT_EQ(filesBelow(installed), std::set<std::string>{"bin/Aufnahme.dmo"});
    EXPECT_FALSE(fs::exists(startMenu));
    std::error_code ignored;
    fs::remove_all(installed, ignored);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WineInstaller, testing::ValuesIn(InstallKinds),
                         [](const testing::TestParamInfo<InstallKind>& info) { return std::string(info.param.name); });

} // namespace
