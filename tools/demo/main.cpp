// dunmor-demo: records a game, replays it at the recorded pace, or times its replay.
//
//   dunmor-demo record FILE [--auto]
//   dunmor-demo play FILE [--passes N] [--video VIDEO]
//   dunmor-demo timedemo FILE [--mode 1-4] [--culling on|off] [--passes N] [--video VIDEO]
//                             [--pictures FOLDER [--pictures-at PASS,PASS,...]] [--frame-hashes HASHFILE]
//                             [--results RESULTS.json]
//   dunmor-demo [VERB] --help
//
// Each verb is a subcommand of its own (CLI11) and refuses the options of the others; --help lists a verb's
// options. FILE is the argument after the verb, even one that starts with a dash.
// Like the game it reads ../Levels, ../Models and ../Textures, from the staged bin folder it lies in (it
// changes to that folder); FILE, FOLDER, HASHFILE and VIDEO are any paths, taken from where the command was
// given. With --video a replay also writes its frames into VIDEO (.webm: VP9, .mp4: H.264) through the ffmpeg
// command, at the recorded pace: 30 video frames a second, each showing the last pass whose recorded clock
// had come by then. The video carries the pace, so `play --video` replays as fast as it draws instead of
// waiting for the recorded time, and with --video the tool starts a virtual display of its own when there
// is no usable one. Without ffmpeg it says so in one line and exits with status 2 before anything else, and
// so does the Windows build, which makes no videos. With --pictures a timed replay also saves pictures of the
// game as PNG files (TGA files on Windows) in FOLDER (made when missing):
// six at passes spread evenly over it, or those of the passes given to --pictures-at (counted from 1). With
// --frame-hashes it writes the hash of every frame it draws into HASHFILE, so that two builds can be compared
// frame by frame. All three read frames back, which the timing then includes. With --results a timed replay
// writes a result file (docs/result-file.md) with every pass's time; a path that cannot be written is
// refused before the replay. For tests, DUNMOR_TEST_REFRESH_HZ=60 times every pass as a 60 Hz display shows
// it when a driver ignores the swap interval and holds every swap until a refresh (RefreshStandIn). Exit
// status: 0 done (and, for a replay, every pass checked like the recording), 1 a replay that differed, a game
// that could not start or pictures, hashes, a video or results that could not be saved, 2 a bad command line,
// a bad demo file, a result file that cannot be written or no ffmpeg.
#include "AutoPlayer.h"
#include "DemoPictures.h"
#include "DemoTiming.h"
#include "FrameHashes.h"
#include "FrameTap.h"
#include "RefreshStandIn.h"
#include "ReplayVideo.h"
#include "TimedemoResults.h"

#include "app/Game.h"
#include "app/GameDriver.h"
#include "app/MainLoop.h"
#include "app/Startup.h"
#include "demo/DemoFile.h"
#include "demo/DemoPlayer.h"
#include "demo/DemoRecorder.h"
#include "options/CommandLine.h"
#include "options/ProgramArguments.h"
#include "platform/Clock.h"
#include "platform/ConsoleWindow.h"
#include "platform/Window.h"
#include "processes/ConsoleCapture.h"
#include "processes/ExecutableFolder.h"
#include "results/ResultFile.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int Done = 0;
constexpr int Failed = 1;
constexpr int BadInput = 2;
constexpr int GameWidth = 1024;
constexpr int GameHeight = 600;

// The files and folders of a command as paths from anywhere, made from the UTF-8 text of the arguments, so
// that a folder's name may hold any letter on Windows too; messages name them in UTF-8.
struct Command {
    std::string verb;
    std::string file;                // as given, for messages
    std::filesystem::path path;      // the same file, from anywhere
    bool automatic = false;
    DemoPlayer::Options play;
    std::filesystem::path pictures;  // the folder for pictures of a timed replay; empty: none
    std::vector<std::size_t> picturesAt; // the passes to picture, from 1; empty: spread over the replay
    std::filesystem::path hashes;    // the file for the frame hashes of a timed replay; empty: none
    std::filesystem::path video;     // the video file of a replay; empty: none
    std::filesystem::path results;   // the result file of a timed replay; empty: none
    std::vector<std::string> commandLine;
};

constexpr long MaxPass = 2147483647L;

// "12,40,300": passes from 1, at least one.
bool readPassList(const std::string& text, std::vector<std::size_t>& passes)
{
    passes.clear();
    for (const std::string& item : CommandLine::commaList(text)) {
        const std::optional<long> pass = CommandLine::wholeNumber(item, 1, MaxPass);
        if (!pass)
            return false;
        passes.push_back(static_cast<std::size_t>(*pass));
    }
    return true;
}

std::function<bool(const std::string&)> into(std::filesystem::path& field)
{
    return [&field](const std::string& text) {
        field = std::filesystem::u8path(text);
        return !text.empty();
    };
}

CLI::App& addVerb(CLI::App& app, const std::string& verb, const std::string& description, Command& command)
{
    CLI::App& sub = *app.add_subcommand(verb, description);
    sub.add_option("FILE", command.file, "the demo file")->required()->type_name("");
    return sub;
}

// The options of both kinds of replay.
void addReplayOptions(CLI::App& verb, Command& command)
{
    CommandLine::value(verb, "--passes", "N", "replay only the first N passes (default all)",
                       "a whole number from 1", [&command](const std::string& text) {
                           const std::optional<long> passes = CommandLine::wholeNumber(text, 1, MaxPass);
                           command.play.passes = static_cast<std::size_t>(passes.value_or(0));
                           return passes.has_value();
                       });
    CommandLine::value(verb, "--video", "VIDEO.webm|VIDEO.mp4",
                       "also write the replay into a video at the recorded pace, 30 frames\n"
                       "a second, through ffmpeg (VP9 in WebM, H.264 in MP4)",
                       "a file name ending in .webm or .mp4", [&command](const std::string& text) {
                           command.video = std::filesystem::u8path(text);
                           return ReplayVideo::acceptsName(text);
                       });
}

CommandLine demoCommandLine(Command& command)
{
    CommandLine line("dunmor-demo", "Records a game, replays it at the recorded pace, or times its replay.");
    CLI::App& app = line.app();
    app.require_subcommand(1);
    CLI::App& record = addVerb(app, "record", "play the game and record every pass of it into FILE", command);
    CommandLine::flag(record, "--auto", command.automatic,
                      "the game plays itself with a fixed clock step of 1/30 s");
    CLI::App& play = addVerb(app, "play", "replay FILE in a window at its recorded pace", command);
    addReplayOptions(play, command);
    CLI::App& timedemo = addVerb(app, "timedemo", "replay FILE as fast as it draws and print its timing in one line",
                                 command);
    CommandLine::value(timedemo, "--mode", "1-4", "play in this render mode, ignoring the demo's F1 to F4",
                       "a render mode from 1 to 4", [&command](const std::string& text) {
                           const std::optional<long> mode = CommandLine::wholeNumber(text, 1, 4);
                           if (mode)
                               command.play.mode = static_cast<RenderMode>(*mode);
                           return mode.has_value();
                       });
    CommandLine::value(timedemo, "--culling", "on|off", "play with frustum culling on or off, ignoring the demo's F4",
                       "on or off", [&command](const std::string& text) {
                           command.play.culling = text == "on";
                           return text == "on" || text == "off";
                       });
    addReplayOptions(timedemo, command);
    CommandLine::value(timedemo, "--pictures", "FOLDER",
                       "save pictures of six passes spread over the replay into FOLDER\n(made when missing)",
                       "a folder", into(command.pictures));
    CommandLine::value(timedemo, "--pictures-at", "PASS,PASS,...",
                       "with --pictures: picture these passes instead, counted from 1",
                       "passes from 1, comma-separated",
                       [&command](const std::string& text) { return readPassList(text, command.picturesAt); });
    CommandLine::value(timedemo, "--frame-hashes", "HASHFILE", "write the hash of every frame drawn into HASHFILE",
                       "a file", into(command.hashes));
    CommandLine::value(timedemo, "--results", "RESULTS.json",
                       "write a result file with every pass's time and the run's context\n(docs/result-file.md)",
                       "a file", into(command.results));
    return line;
}

std::filesystem::path fromAnywhere(const std::filesystem::path& path)
{
    return path.empty() ? path : std::filesystem::absolute(path).lexically_normal();
}

// The demo file is the argument after the verb, whatever it looks like. CLI11 would take one that starts with
// a dash for an option, so such a file goes last, after "--", where CLI11 takes it for the file.
std::vector<std::string> fileAfterVerb(std::vector<std::string> arguments)
{
    const bool verbFirst = !arguments.empty() &&
                           (arguments[0] == "record" || arguments[0] == "play" || arguments[0] == "timedemo");
    if (!verbFirst || arguments.size() < 2 || arguments[1].rfind('-', 0) != 0 || arguments[1] == "-h" ||
        arguments[1] == "--help" || std::find(arguments.begin(), arguments.end(), "--") != arguments.end())
        return arguments;
    const std::string file = arguments[1];
    arguments.erase(arguments.begin() + 1);
    arguments.push_back("--");
    arguments.push_back(file);
    return arguments;
}

// Reads the command line into `command`; anything but Run is where the tool stops.
CommandLine::Outcome readCommand(CommandLine& line, int argc, char** argv, Command& command)
{
    const CommandLine::Outcome outcome = line.read(fileAfterVerb(programArguments(argc, argv)));
    if (outcome != CommandLine::Outcome::Run)
        return outcome;
    if (!command.picturesAt.empty() && command.pictures.empty())
        return line.refuse("--pictures-at needs --pictures FOLDER");
    command.verb = line.app().get_subcommands().front()->get_name();
    command.path = std::filesystem::absolute(std::filesystem::u8path(command.file));
    command.pictures = fromAnywhere(command.pictures);
    command.hashes = fromAnywhere(command.hashes);
    command.video = fromAnywhere(command.video);
    command.results = fromAnywhere(command.results);
    command.commandLine = programCommandLine(argc, argv);
    return outcome;
}

// The context of a timed replay, before the game starts: it draws in a window of the game's size, with the
// swap interval switched off at start-up and every pass ending in a swap.
RunContext timedemoContext(const Command& command)
{
    RunContext context = RunContext::startingNow("dunmor-demo timedemo", command.commandLine);
    const char* display = std::getenv("DISPLAY");
    context.display = display != nullptr && *display != '\0' ? std::string("DISPLAY=") + display : "the system's desktop";
    context.windowWidth = GameWidth;
    context.windowHeight = GameHeight;
    context.swapIntervalAsked = 0;
    context.buffersSwapped = true;
    return context;
}

// Writes the result file when one was asked for; false (after one line saying why) when it could not be.
bool saveResults(const ResultFile& results, const std::filesystem::path& path)
{
    const std::string failure = path.empty() ? "" : results.write(path.u8string());
    if (!failure.empty())
        std::cout << failure << std::endl;
    return failure.empty();
}

int reportStartFailure(StartResult result)
{
    if (result == StartResult::WindowFailed) {
        for (const std::string& line : Window::failureLines())
            std::cout << line << std::endl;
    }
    return Failed;
}

int record(const Command& command)
{
    Game game;
    Window window;
    GameDriver driver;
    driver.window = &window;
    AutoPlayer player(game);
    std::unique_ptr<DemoRecorder> recorder;
    if (command.automatic) {
        int pass = 0;
        recorder = std::make_unique<DemoRecorder>(
            driver, AutoPlayer::StartClock,
            [pass]() mutable { return AutoPlayer::StartClock + AutoPlayer::Step * ++pass; },
            [&player, &window] {
                PassInput input = readWindowInput(window);
                input.keys = player.nextPass().keys;
                return input;
            });
        driver.message = [](const std::string& title, const std::string& text) {
            std::cout << "message box " << title << ": " << text << " (answered)" << std::endl;
        };
    } else {
        recorder = std::make_unique<DemoRecorder>(driver, Clock::now(), [] { return Clock::timer(); },
                                                  [&window] { return readWindowInput(window); });
    }
    const StartResult started = startGame(game, driver);
    if (started != StartResult::Started)
        return reportStartFailure(started);
    runMainLoop(game, driver);
    const DemoFile demo = recorder->demo(game);
    shutDownGame(game, driver);
    if (!demo.write(command.path)) {
        std::cerr << command.file << ": cannot be written" << std::endl;
        return Failed;
    }
    std::cout << command.file << ": " << demo.passes.size() << " passes, "
              << demo.passes.back().clock - demo.passes.front().clock << " seconds of game" << std::endl;
    return Done;
}

std::size_t passesToPlay(const Command& command, const DemoFile& demo)
{
    const std::size_t all = demo.passes.size();
    return command.play.passes != 0 && command.play.passes < all ? command.play.passes : all;
}

// Saves the pictures and says where they are; false (after one line saying why) when they could not be saved.
bool savePictures(const DemoPictures& pictures, const std::filesystem::path& folder)
{
    const std::string failure = pictures.write(folder);
    if (!failure.empty()) {
        std::cout << failure << std::endl;
        return false;
    }
    std::cout << pictures.summary(folder) << std::endl;
    return true;
}

// Closes the hash file and says where it is; false (after one line saying why) when it could not be written.
bool saveHashes(FrameHashes& hashes, const std::filesystem::path& file)
{
    const std::string failure = hashes.finish();
    if (!failure.empty()) {
        std::cout << failure << std::endl;
        return false;
    }
    std::cout << hashes.frames() << " frame hashes in " << file.u8string() << std::endl;
    return true;
}

// The recorded clocks of the passes a replay plays.
std::vector<double> clocksToPlay(const Command& command, const DemoFile& demo)
{
    std::vector<double> clocks;
    for (std::size_t pass = 0; pass < passesToPlay(command, demo); ++pass)
        clocks.push_back(demo.passes[pass].clock);
    return clocks;
}

int replay(const Command& command, const DemoFile& demo, ReplayVideo& video)
{
    const bool timed = command.verb == "timedemo";
    if (!command.video.empty() && !std::filesystem::is_directory(std::filesystem::path(command.video).parent_path())) {
        std::cout << command.video.u8string() << ": cannot be written (no such folder)" << std::endl;
        return Failed;
    }
    if (!command.pictures.empty()) {
        const std::string failure = DemoPictures::makeFolder(command.pictures);
        if (!failure.empty()) {
            std::cout << failure << std::endl;
            return Failed;
        }
    }
    Game game;
    Window window;
    GameDriver driver;
    driver.window = &window;
    DemoPlayer player(demo, [&] {
        DemoPlayer::Options options = command.play;
        options.recordedPace = !timed && command.video.empty();
        return options;
    }());
    player.drive(driver);
    std::unique_ptr<TimedemoResults> results =
        timed ? std::make_unique<TimedemoResults>(driver, timedemoContext(command)) : nullptr;
    const double refreshHz = timed ? RefreshStandIn::fromEnvironment() : 0.0;
    std::unique_ptr<RefreshStandIn> refresh = refreshHz > 0.0 ? std::make_unique<RefreshStandIn>(refreshHz) : nullptr;
    DemoTiming timing(driver, refresh.get());
    FrameTap tap(driver);
    std::unique_ptr<DemoPictures> pictures;
    if (!command.pictures.empty())
        pictures = std::make_unique<DemoPictures>(tap, command.picturesAt.empty()
                                                           ? DemoPictures::spreadOver(passesToPlay(command, demo))
                                                           : command.picturesAt);
    std::unique_ptr<FrameHashes> hashes;
    if (!command.hashes.empty()) {
        hashes = std::make_unique<FrameHashes>(tap, command.hashes);
        if (!hashes->openError().empty()) {
            std::cout << hashes->openError() << std::endl;
            return Failed;
        }
    }
    if (!command.video.empty())
        video.start(tap, clocksToPlay(command, demo), command.video.u8string(), GameWidth, GameHeight);
    std::string console;
    std::string differs;
    {
        // A timed replay keeps the game's console lines to itself, so that its result is the one line.
        std::unique_ptr<ConsoleCapture> quiet = timed ? std::make_unique<ConsoleCapture>(console) : nullptr;
        const StartResult started = startGame(game, driver);
        if (started != StartResult::Started) {
            quiet.reset();
            std::cout << console;
            return reportStartFailure(started);
        }
        player.started(game);
        runMainLoop(game, driver);
        differs = player.report(game);
        shutDownGame(game, driver);
    }
    bool saved = pictures == nullptr || savePictures(*pictures, command.pictures);
    if (hashes != nullptr)
        saved = saveHashes(*hashes, command.hashes) && saved;
    if (!command.video.empty())
        saved = video.save() && saved;
    if (timed) {
        const ResultFile file =
            results->file(std::filesystem::u8path(command.file).stem().u8string(), timing, differs);
        std::cout << timing.summary() << TimedemoResults::summaryTail(file) << std::endl;
        saved = saveResults(file, command.results) && saved;
    }
    if (!differs.empty()) {
        std::cout << command.file << ": " << differs << std::endl;
        return Failed;
    }
    return saved ? Done : Failed;
}

int runTool(int argc, char** argv)
{
    Command command;
    CommandLine line = demoCommandLine(command);
    const CommandLine::Outcome outcome = readCommand(line, argc, argv, command);
    if (outcome != CommandLine::Outcome::Run)
        return line.stop(outcome, std::cout, std::cerr);
    if (!command.video.empty() && !ReplayVideo::unavailable().empty()) {
        std::cerr << "dunmor-demo: " << ReplayVideo::unavailable() << std::endl;
        return BadInput;
    }
    const std::string unwritable = command.results.empty() ? "" : ResultFile::checkWritable(command.results.u8string());
    if (!unwritable.empty()) {
        std::cerr << "dunmor-demo: " << unwritable << std::endl;
        return BadInput;
    }
    std::error_code error;
    std::filesystem::current_path(executableFolder(), error);
    if (command.verb == "record")
        return record(command);
    DemoFile demo;
    std::string reason = DemoFile::read(command.path, demo);
    if (reason.empty() && (demo.width != GameWidth || demo.height != GameHeight))
        reason = "was recorded in a " + std::to_string(demo.width) + " x " + std::to_string(demo.height) +
                 " window; the game plays in " + std::to_string(GameWidth) + " x " + std::to_string(GameHeight);
    if (!reason.empty()) {
        std::cerr << command.file << ": " << reason << std::endl;
        return BadInput;
    }
    ReplayVideo video;
    if (!command.video.empty()) {
        const std::string failure = video.provideDisplay(GameWidth, GameHeight);
        if (!failure.empty()) {
            std::cout << failure << std::endl;
            return Failed;
        }
    }
    return replay(command, demo, video);
}

} // namespace

int main(int argc, char** argv)
{
    // Started alone on a console (the Start menu's replay, a double click), the tool keeps it open after a
    // failure, so that the reason can be read.
    const int status = runTool(argc, argv);
    if (status != Done)
        ConsoleWindow::keepOpenUntilEnter();
    return status;
}
