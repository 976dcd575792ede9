#include "processes/VirtualDisplay.h"

#include "processes/LocalSocket.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace {

constexpr const char* ServerPath = "/usr/bin/Xvfb";
// A loaded machine running several test programs may take some seconds to start a server.
constexpr std::chrono::milliseconds StartTimeout{15000};

bool isDisplayNumber(const std::string& line)
{
    return !line.empty() && line.size() < 6 && line.find_first_not_of("0123456789") == std::string::npos;
}

// The number after the colon of ":N".
std::string numberOf(const std::string& display)
{
    return display.substr(display.find(':') + 1);
}

pid_t lockOwner(const std::string& path)
{
    std::ifstream in(path);
    long owner = -1;
    in >> owner;
    return in ? static_cast<pid_t>(owner) : -1;
}

// A server message line without its "(EE)" marks and surrounding blanks.
std::string messageText(std::string line)
{
    for (std::size_t mark; (mark = line.find("(EE)")) != std::string::npos;)
        line.erase(mark, 4);
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    return line.substr(first, line.find_last_not_of(" \t") + 1 - first);
}

// Why the server gave up: the line after "Fatal server error:", else its last message.
std::string reasonIn(const std::vector<std::string>& lines)
{
    std::string last;
    bool fatalSeen = false;
    for (const std::string& line : lines) {
        const std::string text = messageText(line);
        if (text.empty())
            continue;
        if (fatalSeen)
            return text;
        fatalSeen = text == "Fatal server error:";
        last = text;
    }
    return last;
}

} // namespace

VirtualDisplay::VirtualDisplay(int width, int height, const std::vector<std::string>& serverOptions)
{
    if (access(ServerPath, X_OK) != 0) {
        failure = std::string(ServerPath) + " is missing (install the Debian package xvfb)";
        return;
    }
    const std::string screen = std::to_string(std::max(width, DefaultWidth)) + "x" +
                               std::to_string(std::max(height, DefaultHeight)) + "x24";
    // -displayfd 1: the server picks a free display and writes its number to our pipe once it accepts
    // clients. Its messages share the pipe, so that a failure can be told.
    Subprocess::Options options;
    options.mergeStderr = true;
    options.endWithStarter = true;
    std::vector<std::string> argv = {ServerPath, "-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
    argv.insert(argv.end(), serverOptions.begin(), serverOptions.end());
    try {
        server = std::make_unique<Subprocess>(argv, options);
    } catch (const std::runtime_error& e) {
        failure = std::string("could not start Xvfb: ") + e.what();
        return;
    }
    std::string number;
    if (server->waitForLineWhere(isDisplayNumber, StartTimeout, &number)) {
        name = ":" + number;
        return;
    }
    const int status = server->stop();
    const std::string said = reasonIn(server->lines());
    failure = "Xvfb reported no display (exit status " + std::to_string(status) + ")" +
              (said.empty() ? "" : ": " + said);
    server.reset();
}

VirtualDisplay::~VirtualDisplay()
{
    stop();
}

pid_t VirtualDisplay::pid() const
{
    return server && started() ? server->pid() : -1;
}

void VirtualDisplay::stop()
{
    if (!server)
        return;
    const pid_t serverPid = server->pid();
    if (server->stop() != 0)
        removeLeftovers(serverPid);
    server.reset();
}

std::string VirtualDisplay::lockFile(const std::string& display)
{
    return "/tmp/.X" + numberOf(display) + "-lock";
}

std::string VirtualDisplay::socketFile(const std::string& display)
{
    return "/tmp/.X11-unix/X" + numberOf(display);
}

// A server that had to be killed, or crashed, cannot remove its files; a display number whose files remain looks taken
// to some clients and tools.
void VirtualDisplay::removeLeftovers(pid_t serverPid) const
{
    if (name.empty())
        return;
    if (lockOwner(lockFile(name)) == serverPid)
        std::remove(lockFile(name).c_str());
    if (!localSocketListens(socketFile(name)))
        std::remove(socketFile(name).c_str());
}
