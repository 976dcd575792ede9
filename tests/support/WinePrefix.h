#pragma once

#include "processes/Subprocess.h"
#include "processes/VirtualDisplay.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

// A Wine prefix of its own in a temporary folder, for running the Windows build on a virtual display: made
// with the object (wineboot, some seconds) and removed, its server stopped, when the object ends. Wine's
// debug output is off and no installer of Wine's own asks anything.
class WinePrefix {
public:
    // Throws std::runtime_error when Wine is missing (naming the Debian package to install) or the prefix
    // cannot be made.
    explicit WinePrefix(const VirtualDisplay& display);
    ~WinePrefix();
    WinePrefix(const WinePrefix&) = delete;
    WinePrefix& operator=(const WinePrefix&) = delete;

    // The prefix's folder: drive_c in it is the C: drive of its programs.
    const std::string& path() const { return folder.path(); }
    // What a Windows program needs in its environment to run under this prefix on the display.
    const std::vector<std::string>& environment() const { return env; }
    // A Windows program of the game under this prefix, with its console lines as the Linux build's are.
    GameCommand command(const std::string& program, const std::vector<std::string>& arguments = {}) const;
    // Runs a Windows program in `workDir` to its end; its console lines (standard error among them), and
    // its exit status in *status: -1 when it had not ended within the time.
    std::vector<std::string> run(const std::string& workDir, const std::string& program,
                                 const std::vector<std::string>& arguments, int* status,
                                 std::chrono::milliseconds timeout = std::chrono::minutes(5)) const;

    // Wine's program loader, or an empty string when Wine is not installed.
    static std::string loader();

private:
    TempDir folder;
    std::vector<std::string> env;
};
