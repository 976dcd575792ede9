// The Windows build under Wine, against the Linux build on the same data: the same console, keys that act,
// the goal's message box with its Windows-1252 text, the same refusals of bad data, and the unit tests.
#include "platform/BinaryFile.h"
#include "support/CastleLevel.h"
#include "support/GameProcess.h"
#include "support/SmallLevels.h"
#include "support/Stage.h"
#include "support/TempDir.h"
#include "wine/WineSession.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

// What quit() hands back: both fields are filled once the process has ended, so the comparisons
// below work on a finished run.
struct Ending {
    std::vector<std::string> lines;
    int status = -1;
};

// Waits for the game's window, quits with Escape and waits for the end; a game that ends by itself (a level
// that does not load) is only waited for.
Ending quit(GameProcess& game, bool endsByItself = false)
{
    // For a game that ends by itself the window search is skipped, since it could use up its 20
    // seconds waiting for a window that never comes. If a normal start shows no window in that
    // time, no key is sent and the exit wait below decides the outcome.
    if (!endsByItself && !game.waitForGameWindow(20s).empty())
        game.press("Escape");
    // The wait comes before the lines are read, so that output printed during shutdown is part of
    // the result.
    const int status = game.waitForExit();
    return {game.lines(), status};
}

// Returns a command of the caller's own, so a test can change its environment or stderr handling
// without touching the shared prefix. The executable has its full path because the tests pair it
// with the bin folder of a Stage, not the folder it was built into.
GameCommand windowsGame(const std::vector<std::string>& arguments = {})
{
    return WineSession::get().prefix().command(windowsStageBin() + "/dunmor.exe", arguments);
}

// A stage with the generated models and textures and the castle levels, as the game ships them.
void stageCastles(Stage& stage)
{
    stage.linkGeneratedAssets();
    stage.writeLevel(1, castleLevelText(1));
    stage.writeLevel(2, castleLevelText(2));
}

TEST(WineGame, TheZipUnpackedIntoAFolderOfAnyNameStartsFromBinWithTheConsoleOfTheLinuxGame)
{
    TempDir parent;
    const fs::path unpacked = unpackZip(parent);
    for (const char* entry : {"bin/dunmor.exe", "bin/dunmor-demo.exe", "bin/dunmor-bench.exe", "Levels/CastleLevel1.txt",
                              "Models/hero_running.md2", "Textures/fire.tga", "Demos/castles.dmo", "README.txt"})
        EXPECT_TRUE(fs::is_regular_file(unpacked / entry)) << entry;

    const WineSession& wine = WineSession::get();
    GameProcess windows((unpacked / "bin").string(), wine.display(), wine.prefix().command("dunmor.exe"));
    const Ending onWindows = quit(windows);
    Stage stage;
    stageCastles(stage);
    GameProcess linux(stage);
    const Ending onLinux = quit(linux);

    EXPECT_EQ(onWindows.status, 0);
    EXPECT_EQ(onLinux.status, 0);
    EXPECT_EQ(withLinuxSeparators(onWindows.lines), onLinux.lines);
    EXPECT_NE(std::find(onWindows.lines.begin(), onWindows.lines.end(),
                        GameProcess::padded("* Loading Level: ") + "..\\Levels\\CastleLevel1.txt"),
              onWindows.lines.end())
        << "the data paths are written with backslashes on Windows\n" << joined(onWindows.lines);
}

// The demo tool of the zip in a folder of any name reads and writes its files there, named in the folder's
// letters and given from where the command is given: the shipped demo timed with pictures and frame hashes
// into a new folder and a result file, a recording of its own played back; a damaged demo there is refused
// in the Linux tool's line.
TEST(WineGame, TheDemoToolReadsAndWritesItsFilesInAFolderOfAnyName)
{
    TempDir parent;
    const fs::path unpacked = unpackZip(parent);
    const std::string bin = (unpacked / "bin").string();
    const WinePrefix& wine = WineSession::get().prefix();
    const std::string inFolder = windowsPathOf(unpacked);
    const std::string pictures = std::string("Bilder ") + AnyFolderName;
    const std::string hashFile = "Pr\xC3\xBC" "fsummen.txt";
    const std::string resultFile = std::string("Ergebnis ") + AnyFolderName + ".json";
    int status = -1;

    std::vector<std::string> lines = wine.run(bin, "dunmor-demo.exe",
                     {"timedemo", "..\\Demos\\castles.dmo", "--passes", "30", "--pictures", "..\\" + pictures,
                      "--pictures-at", "10,20", "--frame-hashes", "..\\" + pictures + "\\" + hashFile, "--results",
                      "..\\" + resultFile},
                     &status);
    EXPECT_EQ(status, 0) << joined(lines);
    const std::string pictureFolder = inFolder + "\\" + pictures;
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "2 pictures in " + pictureFolder + ": pass-00010.tga pass-00020.tga"), lines.end())
        << joined(lines);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "30 frame hashes in " + pictureFolder + "\\" + hashFile),
              lines.end())
        << joined(lines);
    for (const std::string& file : {std::string("pass-00010.tga"), std::string("pass-00020.tga"), hashFile})
        EXPECT_TRUE(fs::is_regular_file(unpacked / pictures / file)) << file;
    EXPECT_TRUE(fs::is_regular_file(unpacked / resultFile));

    // A short game of its own, recorded into the folder and replayed from there.
    const std::string recording = std::string("..\\Aufnahme ") + AnyFolderName + ".dmo";
    for (int level : {1, 2})
        std::ofstream(unpacked / ("Levels/CastleLevel" + std::to_string(level) + ".txt")) << GoalAhead;
    lines = wine.run(bin, "dunmor-demo.exe", {"record", recording, "--auto"}, &status);
    EXPECT_EQ(status, 0) << joined(lines);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind(recording + ": ", 0), 0u) << lines.back();
    lines = wine.run(bin, "dunmor-demo.exe", {"play", recording}, &status);
    EXPECT_EQ(status, 0) << joined(lines);

    const std::string damaged = std::string("..\\kaputt ") + AnyFolderName + ".dmo";
    std::ofstream(unpacked / (std::string("kaputt ") + AnyFolderName + ".dmo")) << "DMO?";
    lines = wine.run(bin, "dunmor-demo.exe", {"play", damaged}, &status);
    EXPECT_EQ(status, 2);
    Subprocess::Options options;
    options.workDir = bin;
    options.mergeStderr = true;
    Subprocess linuxTool({DUNMOR_DEMO_BINARY, "play", "../kaputt " + std::string(AnyFolderName) + ".dmo"}, options);
    EXPECT_EQ(linuxTool.waitForExit(60s), 2);
    EXPECT_EQ(withLinuxSeparators(lines), linuxTool.lines());
}

TEST(WineGame, KeysPressedInTheWineWindowActAndShowInTheTitle)
{
    Stage stage;
    stage.linkGeneratedAssets();
    stage.writeLevel(1, Room);
    const WineSession& wine = WineSession::get();
    GameProcess game(stage.bin(), wine.display(), windowsGame());
    // Without a window there is nothing to receive the keys, so the test stops here instead of
    // failing at each later step.
    ASSERT_FALSE(game.waitForGameWindow().empty());

    game.press("F2");
    ASSERT_TRUE(game.waitForLine("RenderMode: Immediate")) << joined(game.lines());
    // The console line proves that the key was handled; the passes waited for give the title time
    // to follow before it is read.
    ASSERT_TRUE(game.waitForPasses(3));
    EXPECT_NE(game.title().find("(F2)RenderMode: Immediate"), std::string::npos) << game.title();
    game.press("F1");
    ASSERT_TRUE(game.waitForLine("Frustum Culling is off")) << joined(game.lines());
    ASSERT_TRUE(game.waitForPasses(3));
    EXPECT_NE(game.title().find("(F1)Frustum Culling is off"), std::string::npos) << game.title();

    game.press("Escape");
    EXPECT_EQ(game.waitForExit(), 0);
    // Only the tail is compared, as the lines before it belong to start-up and the keys pressed.
    EXPECT_EQ(game.lastLines(ShutdownLines.size()), ShutdownLines);
}

// Wine's trace of the box names the text it shows, decoded from the bytes the game gave MessageBoxA in the
// Windows-1252 code page: UTF-8 bytes would show as "N\00c3\00a4chstes".
TEST(WineGame, WalkingIntoTheGoalShowsItsBoxInWindows1252AndReturnLoadsLevelTwo)
{
    Stage stage;
    stage.linkGeneratedAssets();
    stage.writeLevel(1, GoalAhead);
    stage.writeLevel(2, Room);
    const WineSession& wine = WineSession::get();
    GameCommand command = windowsGame();
    setEnvironment(command, "WINEDEBUG=-all,trace+msgbox");
    command.mergeStderr = true;
    GameProcess game(stage.bin(), wine.display(), command);

    ASSERT_TRUE(game.walkIntoGoal()) << joined(game.lines());
    std::string shown;
    ASSERT_TRUE(game.process().waitForLineWhere(
        [](const std::string& line) { return line.find("MSGBOX_OnInit") != std::string::npos; }, 10s, &shown));
    EXPECT_NE(shown.find("L\"Gefunden\\nN\\00e4chstes Level wird geladen\""), std::string::npos) << shown;
    EXPECT_NE(game.x11().findWindow("Ziel").id, "");

    ASSERT_TRUE(game.dismissDialog());
    ASSERT_TRUE(game.waitForLine(GameProcess::padded("* Loading Level: ") + "..\\Levels\\CastleLevel2.txt"))
        << joined(game.lines());
    ASSERT_FALSE(game.waitForGameWindow().empty());
    game.press("Escape");
    EXPECT_EQ(game.waitForExit(), 0);
    EXPECT_EQ(game.lastLines(ShutdownLines.size()), ShutdownLines);
}

// Wine's trace of its WGL layer names every call of wglSwapIntervalEXT: start-up switches the swap interval
// off once, as the extension is listed.
TEST(WineGame, StartUpSwitchesTheSwapIntervalOffOnce)
{
    Stage stage;
    stage.linkGeneratedAssets();
    stage.writeLevel(1, Room);
    const WineSession& wine = WineSession::get();
    GameCommand command = windowsGame();
    setEnvironment(command, "WINEDEBUG=-all,trace+wgl");
    command.mergeStderr = true;
    GameProcess game(stage.bin(), wine.display(), command);
    const Ending ending = quit(game);
    EXPECT_EQ(ending.status, 0);
    const auto calls = std::count_if(ending.lines.begin(), ending.lines.end(), [](const std::string& line) {
        return line.find("wglSwapIntervalEXT") != std::string::npos;
    });
    const auto offCalls = std::count_if(ending.lines.begin(), ending.lines.end(), [](const std::string& line) {
        return line.find("wglSwapIntervalEXT (0)") != std::string::npos;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(offCalls, 1);
}

// On a display without GL both systems fail at the window with the same status lines; the Windows build
// names the step that failed, where the Linux build adds the window library's reason.
TEST(WineGame, OnADisplayWithoutGlTheWindowFailureNamesWhatFailed)
{
    VirtualDisplay withoutGl(VirtualDisplay::DefaultWidth, VirtualDisplay::DefaultHeight, {"-extension", "GLX"});
    ASSERT_TRUE(withoutGl.started()) << withoutGl.error();
    Stage stage;
    stageCastles(stage);
    GameCommand command = windowsGame();
    setEnvironment(command, "DISPLAY=" + withoutGl.display());
    GameProcess windows(stage.bin(), withoutGl, command);
    const Ending onWindows = quit(windows, true);
    GameCommand linuxGame;
    linuxGame.argv = {DUNMOR_GAME_BINARY};
    GameProcess linux(stage.bin(), withoutGl, linuxGame);
    const Ending onLinux = quit(linux, true);

    EXPECT_EQ(onWindows.status, 1);
    EXPECT_EQ(onLinux.status, 1);
    ASSERT_EQ(onWindows.lines.size(), 3u) << joined(onWindows.lines);
    ASSERT_EQ(onLinux.lines.size(), 4u) << joined(onLinux.lines);
    EXPECT_EQ(std::vector<std::string>(onWindows.lines.begin(), onWindows.lines.begin() + 2),
              std::vector<std::string>(onLinux.lines.begin(), onLinux.lines.begin() + 2));
    EXPECT_EQ(onWindows.lines[2], "The game window could not be opened: the display driver offers no "
                                  "double-buffered RGBA pixel format with OpenGL");
}

// A program started as Explorer starts it: on a console of its own, which closes when it ends (Wine's
// `start` makes one, shown as a window on the display named after the program's path). Wine's trace of the
// console shows what it was given.
class WineAloneOnItsConsole {
public:
    // Starts the program from the stage's bin folder, where `start` looks for it.
    WineAloneOnItsConsole(const Stage& stage, const std::string& program, const std::vector<std::string>& arguments)
        : program(program)
    {
        fs::copy_file(windowsStageBin() + "/" + program, stage.bin() + "/" + program);
        const WineSession& wine = WineSession::get();
        std::vector<std::string> startArguments = {"/wait", program};
        startArguments.insert(startArguments.end(), arguments.begin(), arguments.end());
        GameCommand command = wine.prefix().command("start", startArguments);
        setEnvironment(command, "WINEDEBUG=-all,trace+console");
        command.mergeStderr = true;
        process = std::make_unique<GameProcess>(stage.bin(), wine.display(), command);
    }

    GameProcess& game() { return *process; }
    std::string shown() const { return consoleText(process->lines()); }

    // True once the program reads its console, waiting for a key.
    bool readsItsConsole()
    {
        return process->process().waitForLineWhere(
            [](const std::string& line) { return line.find("trace:console:read_console") != std::string::npos; },
            60s);
    }

    // Presses Return in the console's window.
    bool pressReturn()
    {
        const std::string suffix = "\\" + program;
        for (const X11Tools::WindowInfo& window : process->x11().windows()) {
            if (window.name.size() > suffix.size() &&
                window.name.compare(window.name.size() - suffix.size(), suffix.size(), suffix) == 0)
                return process->x11().dismissDialog(window.name, 10s);
        }
        return false;
    }

private:
    std::string program;
    std::unique_ptr<GameProcess> process;
};

struct ErrorAlone {
    const char* name;
    const char* program;
    std::vector<std::string> arguments;
    std::string lastLine; // before the request for Enter
    int status;
};

void PrintTo(const ErrorAlone& error, std::ostream* out)
{
    *out << error.name;
}

const ErrorAlone ErrorsAlone[] = {
    {"GameWithoutItsLevel", "dunmor.exe", {}, GameProcess::padded("ERROR WHILE LEVEL LOADING"), 0},
    // The Start menu's replay of the shipped demo, say, where the demo went missing.
    {"DemoToolWithoutItsDemo", "dunmor-demo.exe", {"play", "nowhere.dmo"}, "nowhere.dmo: cannot be read", 2},
};

class WineErrorAloneOnItsConsole : public testing::TestWithParam<ErrorAlone> {};

TEST_P(WineErrorAloneOnItsConsole, KeepsTheConsoleOpenUntilEnter)
{
    Stage stage;
    stage.linkGeneratedAssets(); // and no level
    WineAloneOnItsConsole alone(stage, GetParam().program, GetParam().arguments);
    ASSERT_TRUE(alone.readsItsConsole()) << "the program never read its console\n" << alone.shown();
    EXPECT_TRUE(alone.game().process().running());
    EXPECT_NE(alone.shown().find(GetParam().lastLine + "\r\nPress Enter to close this window.\r\n"),
              std::string::npos)
        << alone.shown();
    ASSERT_TRUE(alone.pressReturn());
    EXPECT_EQ(alone.game().waitForExit(30s), GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(Programs, WineErrorAloneOnItsConsole, testing::ValuesIn(ErrorsAlone),
                         [](const testing::TestParamInfo<ErrorAlone>& info) { return std::string(info.param.name); });

TEST(WineGame, AloneOnItsConsoleAGameEndedByEscapeClosesItAtOnce)
{
    Stage stage;
    stageCastles(stage);
    WineAloneOnItsConsole alone(stage, "dunmor.exe", {});
    ASSERT_FALSE(alone.game().waitForGameWindow(60s).empty());
    alone.game().press("Escape");
    EXPECT_EQ(alone.game().waitForExit(60s), 0) << "the game waited at its end";
    EXPECT_NE(alone.shown().find("* Exit...\r\n"), std::string::npos) << alone.shown();
    EXPECT_EQ(alone.shown().find("Press Enter"), std::string::npos) << alone.shown();
}

// One way to spoil a stage. The damage is a plain function pointer, which lambdas without captures
// convert to, so the cases fit in a constant table.
struct BadData {
    std::string name;
    // Damages the stage (which holds the castle levels and the generated assets).
    void (*damage)(const Stage& stage);
    bool endsByItself; // the level does not load
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadData; without it a failure would print the parameter as raw bytes.
void PrintTo(const BadData& bad, std::ostream* out)
{
    *out << bad.name;
}

// Replaces a linked asset by its first bytes (never writing through the link).
void truncate(const Stage& stage, const std::string& relative, std::size_t keep)
{
    // The bytes are read before the file is removed, and min keeps resize from padding a short
    // file with zeros: with keep at 100, a file of 60 bytes stays at 60. Removing the entry drops
    // only the link, and the write then creates a separate file in the stage.
    std::vector<std::uint8_t> bytes;
    BinaryFile::read(stage.root() + "/" + relative, bytes);
    bytes.resize(std::min(keep, bytes.size()));
    fs::remove(stage.root() + "/" + relative);
    stage.write(relative, bytes);
}

// The last value tells quit() whether to press Escape. A missing level or model folder ends the
// game on its own, while a cut model or texture leaves it running until the key is sent.
const BadData BadDataCases[] = {
    {"MissingLevel", [](const Stage& stage) { fs::remove(stage.root() + "/Levels/CastleLevel1.txt"); }, true},
    {"DamagedModel", [](const Stage& stage) { truncate(stage, "Models/tt1.md2", 100); }, false},
    {"DamagedTexture", [](const Stage& stage) { truncate(stage, "Textures/bar.tga", 30); }, false},
    {"MissingModels", [](const Stage& stage) { fs::remove_all(stage.root() + "/Models"); }, true},
};

class WineBadData : public testing::TestWithParam<BadData> {};

TEST_P(WineBadData, IsRefusedWithTheLinuxLines)
{
    Stage stage;
    stageCastles(stage);
    // Has to follow stageCastles, because the damage removes or shortens files which that call
    // puts in place.
    GetParam().damage(stage);
    const WineSession& wine = WineSession::get();
    GameProcess windows(stage.bin(), wine.display(), windowsGame());
    const Ending onWindows = quit(windows, GetParam().endsByItself);
    // Runs on the same stage after the Windows game has ended, so both builds meet exactly the
    // same damaged files.
    GameProcess linux(stage);
    const Ending onLinux = quit(linux, GetParam().endsByItself);
    // The exit statuses are compared with each other, not with a fixed number: the rule is that
    // both builds react alike.
    EXPECT_EQ(onWindows.status, onLinux.status);
    EXPECT_EQ(withLinuxSeparators(onWindows.lines), onLinux.lines);
}

// The generator puts the case's name in place of an index, as in
// Files/WineBadData.IsRefusedWithTheLinuxLines/MissingLevel. GoogleTest needs these names to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, WineBadData, testing::ValuesIn(BadDataCases),
                         [](const testing::TestParamInfo<BadData>& info) { return info.param.name; });

TEST(WineGame, TheDemoToolRefusesVideosInOneLine)
{
    int status = 0;
    const std::vector<std::string> lines = WineSession::get().prefix().run(
        windowsStageBin(), "dunmor-demo.exe", {"play", shippedDemo(), "--video", "castles.webm"}, &status);
    EXPECT_EQ(status, 2);
    // An assertion that ends the test, since lines[0] below may only be read when a line exists.
    ASSERT_EQ(lines.size(), 1u) << joined(lines);
    EXPECT_EQ(lines[0], "dunmor-demo: the Windows build makes no videos; replay the demo with the Linux build's "
                        "dunmor-demo for one");
}

TEST(WineGame, UnitTestsPass)
{
    // Starts at -1 so that a run which never sets it cannot pass as a success.
    int status = -1;
    const std::vector<std::string> lines =
        WineSession::get().prefix().run(fs::path(windowsUnitTests()).parent_path().string(), windowsUnitTests(), {},
                                        &status);
    EXPECT_EQ(status, 0) << joined(lines);
    // Exit status 0 alone would not show that tests ran; the summary line shows that the runner
    // reached its end.
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& line) { return line.rfind("[  PASSED  ]", 0) == 0; }),
              lines.end())
        << joined(lines);
}

// The output of a tool of the cross-compiler's binutils, or a failure naming the package when it is missing.
std::string binutilsOutput(const std::string& tool, const std::vector<std::string>& arguments, std::string& failure)
{
    const std::string program = Subprocess::findProgram("x86_64-w64-mingw32-" + tool);
    if (program.empty()) {
        failure = "x86_64-w64-mingw32-" + tool + " is missing: install the Debian package binutils-mingw-w64-x86-64";
        return "";
    }
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return Subprocess::run(argv);
}

// The programs of the zip's bin folder.
std::vector<fs::path> windowsPrograms()
{
    std::vector<fs::path> programs;
    for (const fs::directory_entry& entry : fs::directory_iterator(windowsStageBin())) {
        if (entry.path().extension() == ".exe")
            programs.push_back(entry.path());
    }
    return programs;
}

// The names of the DLLs a Windows executable imports, in upper case, from the import table as the
// cross-compiler's objdump reads it.
std::set<std::string> importedLibraries(const std::string& executable, std::string& failure)
{
    std::set<std::string> libraries;
    std::istringstream dump(binutilsOutput("objdump", {"-p", executable}, failure));
    for (std::string line; std::getline(dump, line);) {
        const std::size_t at = line.find("DLL Name: ");
        if (at == std::string::npos)
            continue;
        std::string name = line.substr(at + 10);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
        libraries.insert(name);
    }
    return libraries;
}

// Every program carries the game's icon in four sizes, version information with the project's version and
// the manifest (the resources as the cross-compiler's windres reads them back), and no debug information.
TEST(WineGame, ProgramsCarryTheIconTheVersionAndTheManifestAndAreStripped)
{
    const std::vector<fs::path> programs = windowsPrograms();
    std::set<std::string> names;
    for (const fs::path& program : programs)
        names.insert(program.filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"dunmor.exe", "dunmor-demo.exe", "dunmor-bench.exe"}));
    for (const fs::path& program : programs) {
        std::string failure;
        const std::string resources = binutilsOutput("windres", {"-i", program.string(), "-O", "rc"}, failure);
        ASSERT_EQ(failure, "");
        const std::string version = DUNMOR_VERSION;
        for (const std::string& expected :
             {std::string("1 14 /* RT_GROUP_ICON */"), std::string("/* Has 4 elements.  */"),
              "VALUE \"FileVersion\", \"" + version + "\"", "VALUE \"ProductVersion\", \"" + version + "\"",
              "VALUE \"OriginalFilename\", \"" + program.filename().string() + "\"",
              std::string("1 24 /* RT_MANIFEST */"), std::string("PerMonitorV2, PerMonitor"),
              std::string("<longPathAware xmlns=\"\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\"\">true"),
              std::string("<supportedOS Id=\"\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"\"/>")})
            EXPECT_NE(resources.find(expected), std::string::npos) << program.filename() << " lacks " << expected;
        const std::string sections = binutilsOutput("objdump", {"-h", program.string()}, failure);
        EXPECT_EQ(sections.find(".debug_"), std::string::npos) << program.filename() << " is not stripped";
    }
}

TEST(WineGame, ExecutablesImportOnlyWindowsOwnLibraries)
{
    // SHELL32 splits the wide command line into the tools' arguments; ADVAPI32 is the registry, where the
    // demo tool's result files read the processor's name and the edition.
    const std::set<std::string> system = {"KERNEL32.DLL", "USER32.DLL", "GDI32.DLL", "OPENGL32.DLL", "GLU32.DLL",
                                          "SHELL32.DLL", "MSVCRT.DLL", "ADVAPI32.DLL"};
    for (const fs::path& program : windowsPrograms()) {
        std::string failure;
        const std::set<std::string> imported = importedLibraries(program.string(), failure);
        ASSERT_EQ(failure, "");
        EXPECT_TRUE(imported.count("OPENGL32.DLL")) << program.filename();
        for (const std::string& library : imported)
            EXPECT_TRUE(system.count(library)) << program.filename() << " imports " << library;
    }
}

} // namespace
