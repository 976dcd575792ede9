// dunmor-xrun: runs one command on a private virtual display and stops the display after it.
//
//   dunmor-xrun <command> [arguments...]
//
// The command runs with DISPLAY set to a fresh Xvfb display (a 1280 x 1024 x 24 screen) and writes to this
// program's standard output and error. SIGINT, SIGTERM and SIGHUP stop the command (SIGTERM, SIGKILL after a
// grace). In every case the display is stopped with SIGTERM and waited for, so that neither the server nor its
// socket and lock files remain. Exit status: the command's own, 128 + signal when a signal ended it, 127 when
// it could not be run, 125 when no display could be started, 2 without a command.
#include "processes/StopSignals.h"
#include "processes/Subprocess.h"
#include "processes/VirtualDisplay.h"

#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int UsageError = 2;
constexpr int NoDisplay = 125;
constexpr int CouldNotRun = 127;

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: dunmor-xrun <command> [arguments...]" << std::endl;
        return UsageError;
    }
    StopSignals::catchThem();
    VirtualDisplay display;
    if (!display.started()) {
        std::cerr << "dunmor-xrun: no virtual display: " << display.error() << std::endl;
        return NoDisplay;
    }
    Subprocess::Options options;
    options.captureOutput = false;
    options.extraEnv = display.environment();
    try {
        Subprocess command(std::vector<std::string>(argv + 1, argv + argc), options);
        return StopSignals::runToEnd(command);
    } catch (const std::runtime_error& e) {
        std::cerr << "dunmor-xrun: " << e.what() << std::endl;
        return CouldNotRun;
    }
}
