// dunmor-demo: records a game, replays it at the recorded pace, or times its replay.
//
//   dunmor-demo record FILE [--auto]
//   dunmor-demo play FILE [--passes N] [--video VIDEO]
//   dunmor-demo timedemo FILE [--mode 1-4] [--culling on|off] [--passes N] [--video VIDEO]
//                             [--pictures FOLDER [--pictures-at PASS,PASS,...]] [--frame-hashes HASHFILE]
//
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
// frame by frame. All three read frames back, which the timing then includes. Exit status: 0 done (and, for
// a replay, every pass checked like the recording), 1 a replay that differed, a game that could not start or
// pictures, hashes or a video that could not be saved, 2 a bad command line, a bad demo file or no ffmpeg.
#include "AutoPlayer.h"
#include "DemoPictures.h"
#include "DemoTiming.h"
#include "FrameHashes.h"
#include "FrameTap.h"
#include "ReplayVideo.h"

#include "app/Game.h"
#include "app/GameDriver.h"
#include "app/MainLoop.h"
#include "app/Startup.h"
#include "demo/DemoFile.h"
#include "demo/DemoPlayer.h"
#include "demo/DemoRecorder.h"
#include "platform/Clock.h"
#include "platform/Window.h"
#include "processes/ConsoleCapture.h"
#include "processes/ExecutableFolder.h"

#include <cstdlib>
#include <filesystem>
#include <getopt.h>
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

const char* const Usage = "usage: dunmor-demo record FILE [--auto]\n"
                          "       dunmor-demo play FILE [--passes N] [--video VIDEO.webm|VIDEO.mp4]\n"
                          "       dunmor-demo timedemo FILE [--mode 1-4] [--culling on|off] [--passes N] [--video VIDEO.webm|VIDEO.mp4]\n"
                          "                                 [--pictures FOLDER [--pictures-at PASS,PASS,...]] [--frame-hashes HASHFILE]\n";

struct Command {
    std::string verb;
    std::string file; // as given, for messages
    std::string path; // the same file, from anywhere
    bool automatic = false;
    DemoPlayer::Options play;
    std::string pictures; // the folder for pictures of a timed replay; empty: none
    std::vector<std::size_t> picturesAt; // the passes to picture, from 1; empty: spread over the replay
    std::string hashes;   // the file for the frame hashes of a timed replay; empty: none
    std::string video;    // the video file of a replay; empty: none
    std::string error;
};

bool parseCount(const char* text, std::size_t& out)
{
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 10);
    if (end == text || *end != '\0' || text[0] == '-' || value == 0)
        return false;
    out = static_cast<std::size_t>(value);
    return true;
}

// "12,40,300": passes from 1, at least one.
bool parsePassList(const std::string& text, std::vector<std::size_t>& out)
{
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        std::size_t pass = 0;
        if (!parseCount(text.substr(start, comma - start).c_str(), pass))
            return false;
        out.push_back(pass);
        if (comma == std::string::npos)
            return true;
        start = comma + 1;
    }
}

// Reads the options after the verb and its file; sets `error` on anything it does not take.
void parseOptions(int argc, char** argv, Command& command)
{
    const option options[] = {{"auto", no_argument, nullptr, 'a'},
                              {"mode", required_argument, nullptr, 'm'},
                              {"culling", required_argument, nullptr, 'c'},
                              {"passes", required_argument, nullptr, 'p'},
                              {"pictures", required_argument, nullptr, 'P'},
                              {"pictures-at", required_argument, nullptr, 'A'},
                              {"frame-hashes", required_argument, nullptr, 'H'},
                              {"video", required_argument, nullptr, 'V'},
                              {nullptr, 0, nullptr, 0}};
    opterr = 0;
    optind = 3;
    for (int c; (c = getopt_long(argc, argv, "", options, nullptr)) != -1;) {
        const std::string value = optarg != nullptr ? optarg : "";
        const bool replay = command.verb != "record";
        if (c == 'a' && command.verb == "record")
            command.automatic = true;
        else if (c == 'm' && command.verb == "timedemo" && value.size() == 1 && value[0] >= '1' && value[0] <= '4')
            command.play.mode = static_cast<RenderMode>(value[0] - '0');
        else if (c == 'c' && command.verb == "timedemo" && (value == "on" || value == "off"))
            command.play.culling = value == "on";
        else if (c == 'p' && replay && parseCount(value.c_str(), command.play.passes))
            continue;
        else if (c == 'P' && command.verb == "timedemo" && !value.empty())
            command.pictures = value;
        else if (c == 'A' && command.verb == "timedemo" && parsePassList(value, command.picturesAt))
            continue;
        else if (c == 'H' && command.verb == "timedemo" && !value.empty())
            command.hashes = value;
        else if (c == 'V' && replay && ReplayVideo::acceptsName(value))
            command.video = value;
        else if (c == 'V' && replay)
            command.error = "--video needs a file name ending in .webm or .mp4";
        else
            command.error = std::string("unknown or misplaced option ") + argv[optind - 1];
        if (!command.error.empty())
            return;
    }
    if (optind < argc)
        command.error = std::string("unexpected argument ") + argv[optind];
    else if (!command.picturesAt.empty() && command.pictures.empty())
        command.error = "--pictures-at needs --pictures FOLDER";
}

Command parseCommand(int argc, char** argv)
{
    Command command;
    if (argc < 3) {
        command.error = "a verb and a demo file are needed";
        return command;
    }
    command.verb = argv[1];
    command.file = argv[2];
    if (command.verb != "record" && command.verb != "play" && command.verb != "timedemo") {
        command.error = "unknown verb " + command.verb;
        return command;
    }
    parseOptions(argc, argv, command);
    command.path = std::filesystem::absolute(command.file).string();
    if (!command.pictures.empty())
        command.pictures = std::filesystem::absolute(command.pictures).lexically_normal().string();
    if (!command.hashes.empty())
        command.hashes = std::filesystem::absolute(command.hashes).lexically_normal().string();
    if (!command.video.empty())
        command.video = std::filesystem::absolute(command.video).lexically_normal().string();
    return command;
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
bool savePictures(const DemoPictures& pictures, const std::string& folder)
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
bool saveHashes(FrameHashes& hashes, const std::string& file)
{
    const std::string failure = hashes.finish();
    if (!failure.empty()) {
        std::cout << failure << std::endl;
        return false;
    }
    std::cout << hashes.frames() << " frame hashes in " << file << std::endl;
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
        std::cout << command.video << ": cannot be written (no such folder)" << std::endl;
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
    DemoTiming timing(driver);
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
        video.start(tap, clocksToPlay(command, demo), command.video, GameWidth, GameHeight);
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
    if (timed)
        std::cout << timing.summary() << std::endl;
    if (!differs.empty()) {
        std::cout << command.file << ": " << differs << std::endl;
        return Failed;
    }
    return saved ? Done : Failed;
}

} // namespace

int main(int argc, char** argv)
{
    const Command command = parseCommand(argc, argv);
    if (!command.error.empty()) {
        std::cerr << "dunmor-demo: " << command.error << "\n" << Usage;
        return BadInput;
    }
    if (!command.video.empty() && !ReplayVideo::unavailable().empty()) {
        std::cerr << "dunmor-demo: " << ReplayVideo::unavailable() << std::endl;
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
