/*
 * Runs an Xvfb child process and learns its display number through a pipe. The constructor checks
 * the binary, forks, then blocks until the number arrives, the pipe closes or the wait runs out; a
 * failure on the way sets the failure text and leaves the name empty, which is what started()
 * looks at. The destructor stops and reaps the child, even one that ran without reporting a
 * display.
 */
#include "VirtualDisplay.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* ServerPath = "/usr/bin/Xvfb";
constexpr int StartTimeoutMs = 10000;
// A smaller request is raised to these: 800x480 gives a 1280x1024x24 screen.
constexpr int MinScreenWidth = 1280;
constexpr int MinScreenHeight = 1024;

// Reads the display number that -displayfd writes, up to its line end; empty on timeout or closed pipe.
std::string readDisplayNumber(int fd)
{
    std::string number;
    int waited = 0;
    while (waited < StartTimeoutMs) {
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, 100);
        if (ready < 0 && errno != EINTR)
            return "";
        // A timeout and an interrupted poll both count as 100 ms, so a hundred of them end the
        // wait.
        if (ready <= 0) {
            waited += 100;
            continue;
        }
        char c = 0;
        const ssize_t got = read(fd, &c, 1);
        if (got <= 0)
            return "";
        if (c == '\n')
            return number;
        number += c;
    }
    return "";
}

} // namespace

VirtualDisplay::VirtualDisplay(int width, int height)
{
    if (access(ServerPath, X_OK) != 0) {
        failure = std::string(ServerPath) + " is missing (Debian package xvfb)";
        return;
    }
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        failure = "no pipe for Xvfb";
        return;
    }
    const std::string screen = std::to_string(std::max(width, MinScreenWidth)) + "x" +
                               std::to_string(std::max(height, MinScreenHeight)) + "x24";
    const std::string fd = std::to_string(pipeFds[1]);
    server = fork();
    if (server == 0) {
        // Both pipe ends are close-on-exec; clearing the flag on this one lets it survive execl.
        fcntl(pipeFds[1], F_SETFD, 0); // the server writes its display number here
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        execl(ServerPath, ServerPath, "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
              "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    // With the parent's copy open, a server that died would not show as end of file.
    close(pipeFds[1]);
    if (server < 0) {
        close(pipeFds[0]);
        failure = "could not start Xvfb";
        return;
    }
    const std::string number = readDisplayNumber(pipeFds[0]);
    close(pipeFds[0]);
    if (number.empty()) {
        failure = "Xvfb did not report a display";
        return;
    }
    name = ":" + number;
}

VirtualDisplay::~VirtualDisplay()
{
    // The id is -1 when nothing was forked, and kill(-1) would signal every process this user may
    // signal.
    if (server <= 0)
        return;
    kill(server, SIGTERM);
    int status = 0;
    while (waitpid(server, &status, 0) < 0 && errno == EINTR) {
    }
}
