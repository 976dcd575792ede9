/*
 * Answers questions about processes from /proc and waitpid, and about what an X server left behind
 * from its lock and socket files. Both the wait for a process to end and the search for a child
 * rest on readStat, which parses one stat line.
 */
#include "support/ProcessChecks.h"

#include "processes/LocalSocket.h"
#include "processes/VirtualDisplay.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Command name, state and parent from /proc/<pid>/stat; false when the process is gone.
bool readStat(pid_t pid, std::string& name, char& state, pid_t& parent)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(in, text))
        return false;
    // "pid (name) state ppid ...": the name may hold blanks and brackets, so it ends at the last ')'.
    const std::size_t open = text.find('(');
    const std::size_t close = text.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close + 4 > text.size())
        return false;
    name = text.substr(open + 1, close - open - 1);
    // In "7 (sh) S 1" the last bracket is at 5, the state at 7 and the parent at 9, hence the
    // offsets 2 and 4.
    state = text[close + 2];
    parent = static_cast<pid_t>(std::atol(text.c_str() + close + 4));
    return true;
}

bool runs(pid_t pid)
{
    std::string name;
    char state = 0;
    pid_t parent = 0;
    // A zombie keeps its stat entry until it is reaped, so a readable entry alone does not mean
    // that the process runs.
    return readStat(pid, name, state, parent) && state != 'Z' && state != 'X';
}

} // namespace

bool processEnds(pid_t pid, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (runs(pid)) {
        // Tested after runs(), so even a zero timeout looks at the process once.
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

bool notLeftUnreaped(pid_t pid)
{
    // WNOHANG keeps the call from blocking. A running child gives 0 and a zombie child its pid,
    // both false here; the latter is reaped by this very call, so asking again would give true.
    return waitpid(pid, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

pid_t childNamed(pid_t parent, const std::string& name)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string file = entry.path().filename().string();
        if (file.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const pid_t pid = static_cast<pid_t>(std::stol(file));
        std::string command;
        char state = 0;
        pid_t parentOfPid = 0;
        // A process that ends during the scan makes readStat fail and is passed over. Linux cuts a
        // program's command name to 15 characters, so a longer `name` finds nothing.
        if (readStat(pid, command, state, parentOfPid) && parentOfPid == parent && command == name)
            return pid;
    }
    return -1;
}

std::string displayLeftovers(const std::string& display, pid_t server)
{
    std::string left;
    const std::string lock = VirtualDisplay::lockFile(display);
    std::ifstream lockText(lock);
    long owner = -1;
    // A missing lock file, or one without a number, fails the extraction and adds nothing.
    if (lockText >> owner && owner == server)
        left += lock + " ";
    const std::string socketPath = VirtualDisplay::socketFile(display);
    std::error_code error;
    if (std::filesystem::exists(socketPath, error) && !localSocketListens(socketPath))
        left += socketPath + " ";
    return left;
}
