/*
 * Starts a program with its output going into a pipe, which a reader thread empties into lines or
 * raw bytes while the test goes on. The mutex guards what the thread collects, and the condition
 * variable wakes waiting callers when lines arrive or the pipe closes. The exit status can be
 * collected from the system only once, so `reaped` records that it was taken and `exitStatus`
 * keeps it for later calls.
 */
#include "support/Subprocess.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// The pointers lead into the given strings, which must stay alive and unchanged until exec. The
// closing null marks the end of the list for exec.
std::vector<char*> pointers(std::vector<std::string>& strings)
{
    std::vector<char*> result;
    for (std::string& s : strings)
        result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

// An entry in `extra` replaces the inherited one of the same name: with "LANG=C" given, the
// inherited "LANG=..." is left out, so the program does not see the name twice.
std::vector<std::string> environmentWith(const std::vector<std::string>& extra)
{
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry(*e);
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const std::string& x : extra)
            replaced = replaced || x.substr(0, x.find('=')) == name;
        if (!replaced)
            env.push_back(entry);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

} // namespace

Subprocess::Subprocess(const std::vector<std::string>& argv, const Options& options) : keepRaw(options.keepRaw)
{
    int fds[2];
    if (pipe(fds) != 0)
        throw std::runtime_error("pipe failed");
    // Arguments and environment are built before the fork, because the child of a threaded process
    // should not depend on the heap before it execs.
    std::vector<std::string> args = argv;
    std::vector<std::string> env = environmentWith(options.extraEnv);
    std::vector<char*> argp = pointers(args);
    std::vector<char*> envp = pointers(env);

    child = fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0) {
        dup2(fds[1], STDOUT_FILENO);
        if (options.mergeStderr)
            dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        // The folder changes before exec, so a relative program path is resolved from workDir.
        if (!options.workDir.empty() && chdir(options.workDir.c_str()) != 0)
            _exit(126);
        execve(argp[0], argp.data(), envp.data());
        // Reached only if execve() failed; this call also searches PATH for a name without a
        // slash. If it fails too, _exit() ends the child with 127 without running the parent's
        // exit handlers or flushing its copied buffers.
        execvpe(argp[0], argp.data(), envp.data());
        _exit(127);
    }
    // The parent must give up its write end, or read() would never report the end of the output
    // and the reader thread could not finish.
    close(fds[1]);
    reader = std::thread([this, fd = fds[0]] { readOutput(fd); });
}

Subprocess::~Subprocess()
{
    // A child still uncollected is killed and waited for, so it does not outlive the object or
    // stay a zombie. The thread must be joined because destroying a joinable std::thread
    // terminates the program.
    if (!reaped) {
        kill();
        waitForExit(std::chrono::milliseconds(5000));
    }
    if (reader.joinable())
        reader.join();
}

void Subprocess::readOutput(int fd)
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        std::lock_guard<std::mutex> lock(mutex);
        // Raw mode fills no lines and wakes nobody here, so waitFor() callers are woken by output
        // only when the pipe closes.
        if (keepRaw) {
            raw.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        // A line may arrive in pieces: "ab" followed by "c\n" gives one line "abc", since the
        // unfinished rest stays in `partial`.
        partial.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t end; (end = partial.find('\n')) != std::string::npos;) {
            collected.push_back(partial.substr(0, end));
            partial.erase(0, end + 1);
        }
        changed.notify_all();
    }
    close(fd);
    std::lock_guard<std::mutex> lock(mutex);
    // Output that ends without a newline still counts as a last line.
    if (!partial.empty())
        collected.push_back(partial);
    partial.clear();
    outputClosed = true;
    changed.notify_all();
}

std::vector<std::string> Subprocess::lines() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return collected;
}

bool Subprocess::waitFor(const std::function<bool(const std::vector<std::string>&)>& test,
                         std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(mutex);
    // Closed output ends the wait early, so the test runs once more to tell a match from an end
    // without one. It runs with the mutex held and must not call lines(), which would lock it
    // again.
    return changed.wait_for(lock, timeout, [&] { return test(collected) || outputClosed; }) && test(collected);
}

bool Subprocess::waitForLine(const std::string& line, std::chrono::milliseconds timeout) const
{
    return waitFor(
        [&](const std::vector<std::string>& all) {
            for (const std::string& l : all)
                if (l == line)
                    return true;
            return false;
        },
        timeout);
}

bool Subprocess::waitForLineStarting(const std::string& prefix, std::chrono::milliseconds timeout) const
{
    return waitFor(
        [&](const std::vector<std::string>& all) {
            for (const std::string& l : all)
                if (l.rfind(prefix, 0) == 0)
                    return true;
            return false;
        },
        timeout);
}

int Subprocess::waitForExit(std::chrono::milliseconds timeout)
{
    if (reaped)
        return exitStatus;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    for (;;) {
        // The child is polled before the deadline is checked, so even a zero timeout notices one
        // that has already ended.
        const pid_t r = waitpid(child, &status, WNOHANG);
        if (r == child)
            break;
        if (std::chrono::steady_clock::now() >= deadline) {
            kill();
            waitpid(child, &status, 0);
            reaped = true;
            exitStatus = -1;
            if (reader.joinable())
                reader.join();
            return exitStatus;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    reaped = true;
    // A child ended by SIGKILL (9) gives 137.
    exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // Joining here lets run() and runBinary() read the complete output afterwards.
    if (reader.joinable())
        reader.join();
    return exitStatus;
}

bool Subprocess::running()
{
    if (reaped)
        return false;
    int status = 0;
    const pid_t r = waitpid(child, &status, WNOHANG);
    if (r == child) {
        // The status is stored for a later waitForExit(), as a second waitpid() could not fetch
        // it. The reader is not joined here.
        reaped = true;
        exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return false;
    }
    return true;
}

void Subprocess::kill()
{
    // Once reaped, the process id may belong to another process, and an id of -1 would signal
    // every process the user may signal.
    if (!reaped && child > 0)
        ::kill(child, SIGKILL);
}

std::string Subprocess::run(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
                            int* status)
{
    Options options;
    options.extraEnv = extraEnv;
    Subprocess process(argv, options);
    const int code = process.waitForExit(std::chrono::milliseconds(20000));
    if (status != nullptr)
        *status = code;
    std::string out;
    // Each line gets its newline back, so output that lacked a final one gains it here.
    for (const std::string& line : process.lines())
        out += line + "\n";
    return out;
}

std::string Subprocess::runBinary(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv)
{
    Options options;
    options.extraEnv = extraEnv;
    options.keepRaw = true;
    Subprocess process(argv, options);
    process.waitForExit(std::chrono::milliseconds(20000));
    std::lock_guard<std::mutex> lock(process.mutex);
    return process.raw;
}
