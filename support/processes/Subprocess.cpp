/*
 * Starts a command in a process group of its own, with pipes for the streams its options ask for.
 * Reader threads drain the output pipes under one mutex, and waiting callers sleep until new lines
 * or the end of the output wake them. Ending keeps a fixed order: close the input, reap the child
 * and kill what is left of its group, then join the readers, which finish once nobody holds the
 * write ends any more.
 */
#include "processes/Subprocess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <pthread.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr std::chrono::milliseconds PollInterval{10};
// Long enough for any short command the tests run (xdotool, xwininfo, xwd).
constexpr std::chrono::milliseconds RunTimeout{20000};

// Builds the null-terminated array that exec expects. The pointers hold only while the strings are
// neither changed nor destroyed.
std::vector<char*> pointers(std::vector<std::string>& strings)
{
    std::vector<char*> result;
    for (std::string& s : strings)
        result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

// An extra entry replaces the inherited one of the same name: "LANG=C" drops "LANG=de_DE.UTF-8"
// and is appended at the end.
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

// Makes `fd` the child's `target` descriptor and keeps it open across exec; the pipe itself is closed on
// exec. dup2 onto the same number would leave the close-on-exec flag set, so that case clears it instead.
void moveOnto(int fd, int target)
{
    if (fd == target)
        fcntl(fd, F_SETFD, 0);
    else
        dup2(fd, target);
}

// Runs in the forked child before exec: only async-signal-safe calls from here on.
[[noreturn]] void execChild(char* const argv[], char* const envp[], const Subprocess::Options& options, int writeEnd,
                            int errorEnd, int inputEnd, pid_t starter)
{
    // With a group of its own, the command can be signalled together with the processes it starts.
    setpgid(0, 0);
    if (options.endWithStarter) {
        // The signal comes when the thread that forked ends, not only when the whole process does,
        // so that thread must outlive the command.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != starter) // the starter ended before the request was in place
            _exit(1);
    }
    // The signal mask survives exec; without this, a signal blocked in the starter would stay
    // blocked in the command.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (inputEnd >= 0)
        moveOnto(inputEnd, STDIN_FILENO);
    if (writeEnd >= 0) {
        moveOnto(writeEnd, STDOUT_FILENO);
        if (options.mergeStderr)
            moveOnto(writeEnd, STDERR_FILENO);
    }
    if (errorEnd >= 0)
        moveOnto(errorEnd, STDERR_FILENO);
    // The folder changes before exec, so a relative argv[0] is looked up from workDir.
    if (!options.workDir.empty() && chdir(options.workDir.c_str()) != 0)
        _exit(126);
    execve(argv[0], argv, envp);
    // Reached only when the direct call failed. The search uses the starter's PATH, not one given
    // in envp.
    execvpe(argv[0], argv, envp);
    _exit(127);
}

void closeBoth(int fds[2])
{
    for (int i = 0; i < 2; ++i)
        if (fds[i] >= 0)
            close(fds[i]);
}

bool sigpipePending()
{
    sigset_t pending;
    sigpending(&pending);
    return sigismember(&pending, SIGPIPE) == 1;
}

// write() on a pipe whose reader is gone raises SIGPIPE, which ends the process by default, also when the
// reader left halfway through a long write (which then returns the bytes it got through). The signal is held
// back in this thread for the write and, when the write raised it, taken before it is let through again; one
// that was already pending for another reason stays pending.
ssize_t writeWithoutSigpipe(int fd, const char* data, std::size_t size)
{
    sigset_t pipeOnly;
    sigset_t before;
    sigemptyset(&pipeOnly);
    sigaddset(&pipeOnly, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeOnly, &before);
    const bool wasPending = sigpipePending();
    ssize_t written;
    while ((written = write(fd, data, size)) < 0 && errno == EINTR) {
    }
    // The calls below may overwrite errno, so the write's own value is kept and put back.
    const int writeError = errno;
    if (!wasPending && sigpipePending()) {
        // A zero timeout takes the pending signal without waiting for one.
        const timespec now{0, 0};
        while (sigtimedwait(&pipeOnly, nullptr, &now) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    errno = writeError;
    return written;
}

// Hands each block read from `fd` to `take` until the pipe ends, then closes it.
void readUntilClosed(int fd, const std::function<void(const char*, std::size_t)>& take)
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero means that every write end is closed; a read error ends the reading as well.
        if (n <= 0)
            break;
        take(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
}

// An exit with 3 gives 3; an end by SIGKILL (9) gives 137.
int statusOf(int waitStatus)
{
    return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
}

} // namespace

Subprocess::Subprocess(const std::vector<std::string>& argv, const Options& options)
    : keepRaw(options.keepRaw), windowsLineEnds(options.windowsLineEnds)
{
    if (argv.empty())
        throw std::runtime_error("no command to run");
    // Here and below, -1 marks a pipe that was not asked for; the child then keeps the starter's
    // stream. Close-on-exec keeps the ends out of other commands, which would otherwise hold the
    // pipes open.
    int fds[2] = {-1, -1};
    if (options.captureOutput && pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    int errorFds[2] = {-1, -1};
    if (options.collectStderr && !options.mergeStderr && pipe2(errorFds, O_CLOEXEC) != 0) {
        closeBoth(fds);
        throw std::runtime_error("pipe failed");
    }
    int inputFds[2] = {-1, -1};
    if (options.feedInput && pipe2(inputFds, O_CLOEXEC) != 0) {
        closeBoth(fds);
        closeBoth(errorFds);
        throw std::runtime_error("pipe failed");
    }
    // All memory is prepared before the fork, because allocating in the child of a threaded
    // process can deadlock.
    std::vector<std::string> args = argv;
    std::vector<std::string> env = environmentWith(options.extraEnv);
    std::vector<char*> argp = pointers(args);
    std::vector<char*> envp = pointers(env);
    const pid_t starter = getpid();

    child = fork();
    if (child == 0)
        execChild(argp.data(), envp.data(), options, fds[1], errorFds[1], inputFds[0], starter);
    if (child > 0)
        setpgid(child, child); // also here, so that the group exists before the constructor returns
    // These ends belong to the child. A copy left open here would keep the readers from seeing the
    // end of the output, and would let writes to an ended command seem to succeed.
    for (int writeEnd : {fds[1], errorFds[1], inputFds[0]})
        if (writeEnd >= 0)
            close(writeEnd);
    if (child < 0) {
        for (int readEnd : {fds[0], errorFds[0]})
            if (readEnd >= 0)
                close(readEnd);
        if (inputFds[1] >= 0)
            close(inputFds[1]);
        throw std::runtime_error("fork failed");
    }
    input = inputFds[1];
    // Without a pipe the output counts as closed at once, so that waitFor does not sit out its
    // timeout for lines that cannot come.
    if (fds[0] >= 0)
        reader = std::thread([this, fd = fds[0]] { readOutput(fd); });
    else
        outputClosed = true;
    if (errorFds[0] >= 0)
        errorReader = std::thread([this, fd = errorFds[0]] { readErrors(fd); });
}

Subprocess::~Subprocess()
{
    // Also joins the readers: destroying a thread that is still joinable would terminate the
    // program.
    stop();
}

void Subprocess::readOutput(int fd)
{
    readUntilClosed(fd, [this](const char* bytes, std::size_t size) {
        std::lock_guard<std::mutex> lock(mutex);
        // Raw output is not split, so lines() stays empty and waiters are woken only at the end.
        if (keepRaw) {
            raw.append(bytes, size);
            return;
        }
        output.partial.append(bytes, size);
        takeLines(output, false);
        changed.notify_all();
    });
    // The unfinished last line and outputClosed are set under one lock, so a waiter that sees the
    // end also sees that line.
    std::lock_guard<std::mutex> lock(mutex);
    takeLines(output, true);
    outputClosed = true;
    changed.notify_all();
}

void Subprocess::readErrors(int fd)
{
    // No waiter is notified here, since the waits test only the standard output.
    readUntilClosed(fd, [this](const char* bytes, std::size_t size) {
        std::lock_guard<std::mutex> lock(mutex);
        errors.partial.append(bytes, size);
        takeLines(errors, false);
    });
    std::lock_guard<std::mutex> lock(mutex);
    takeLines(errors, true);
}

// The caller holds the mutex. From "ab\ncd" the line "ab" is taken, and "cd" stays in partial
// until its line end arrives or `last` is true.
void Subprocess::takeLines(LineStream& stream, bool last) const
{
    for (std::size_t end; (end = stream.partial.find('\n')) != std::string::npos;) {
        const bool carriageReturn = windowsLineEnds && end > 0 && stream.partial[end - 1] == '\r';
        stream.lines.push_back(stream.partial.substr(0, carriageReturn ? end - 1 : end));
        stream.partial.erase(0, end + 1);
    }
    if (last && !stream.partial.empty())
        stream.lines.push_back(stream.partial);
    if (last)
        stream.partial.clear();
}

std::vector<std::string> Subprocess::lines() const
{
    // A copy is returned, since the reader may still be appending.
    std::lock_guard<std::mutex> lock(mutex);
    return output.lines;
}

std::vector<std::string> Subprocess::errorLines() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return errors.lines;
}

bool Subprocess::waitFor(const std::function<bool(const std::vector<std::string>&)>& test,
                         std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(mutex);
    // The wait also ends when the output closes, so the test is run again to decide the result. It
    // runs with the mutex held: a test that calls lines() or errorLines() would deadlock.
    return changed.wait_for(lock, timeout, [&] { return test(output.lines) || outputClosed; }) && test(output.lines);
}

bool Subprocess::waitForLineWhere(const std::function<bool(const std::string&)>& test,
                                  std::chrono::milliseconds timeout, std::string* found) const
{
    return waitFor(
        [&](const std::vector<std::string>& all) {
            // The search starts from the first line collected, so a line that came before the call
            // counts too.
            for (const std::string& l : all) {
                if (test(l)) {
                    if (found != nullptr)
                        *found = l;
                    return true;
                }
            }
            return false;
        },
        timeout);
}

bool Subprocess::waitForLine(const std::string& line, std::chrono::milliseconds timeout) const
{
    return waitForLineWhere([&](const std::string& l) { return l == line; }, timeout);
}

bool Subprocess::waitForLineStarting(const std::string& prefix, std::chrono::milliseconds timeout) const
{
    return waitForLineWhere([&](const std::string& l) { return l.rfind(prefix, 0) == 0; }, timeout);
}

// A negative id addresses the whole group; the child alone is tried if that fails. Once the child
// is reaped its id may belong to another process, so nothing is sent.
void Subprocess::signalGroup(int signal) const
{
    if (reaped || child <= 0)
        return;
    if (::kill(-child, signal) != 0)
        ::kill(child, signal);
}

bool Subprocess::reap(bool block)
{
    if (reaped)
        return true;
    // Look before reaping: while the ended child is a zombie its process id, and so its group id, cannot
    // be reused, which makes it safe to end whatever it left running in its group.
    siginfo_t info{};
    const int options = WEXITED | WNOWAIT | (block ? 0 : WNOHANG);
    int looked;
    while ((looked = waitid(P_PID, static_cast<id_t>(child), &info, options)) != 0 && errno == EINTR) {
    }
    if (looked != 0) { // someone else reaped it
        reaped = true;
        return true;
    }
    // For a child still running, WNOHANG returns success and leaves si_pid at 0.
    if (info.si_pid != child)
        return false;
    // Survivors in the group could also hold the pipes open and keep finishReading() waiting.
    signalGroup(SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    reaped = true;
    exitStatus = statusOf(status);
    return true;
}

bool Subprocess::reapWithin(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The child is looked at before the clock, so a timeout of 0 still notices one that has ended.
    while (!reap(false)) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(PollInterval);
    }
    return true;
}

// Call this after reaping: a join blocks for as long as a process holds the write end.
void Subprocess::finishReading()
{
    if (reader.joinable())
        reader.join();
    if (errorReader.joinable())
        errorReader.join();
}

// A write may take only part of the data: 300 of 1000 bytes leaves 700 for the next round. It
// blocks while the pipe is full, and a failure closes the input for good.
bool Subprocess::writeInput(const void* data, std::size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    while (size > 0 && input >= 0) {
        const ssize_t written = writeWithoutSigpipe(input, bytes, size);
        if (written <= 0) {
            closeInput();
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return size == 0;
}

void Subprocess::closeInput()
{
    if (input >= 0)
        close(input);
    // Resetting it keeps a second call from closing an unrelated descriptor that was given the
    // same number.
    input = -1;
}

int Subprocess::waitForExit(std::chrono::milliseconds timeout)
{
    // A command that reads its input to the end can only finish once that input is closed.
    closeInput();
    if (!reapWithin(timeout)) {
        stop();
        // No real status is negative, so -1 stands for a timeout alone.
        return -1;
    }
    finishReading();
    return exitStatus;
}

bool Subprocess::running()
{
    // More than a query: it reaps an ended child and kills what is left of its group.
    return !reap(false);
}

int Subprocess::stop(std::chrono::milliseconds grace)
{
    closeInput();
    // May be called again, as the destructor does after waitForExit(): a reaped child gets no
    // signal and the status stays the same.
    if (!reaped) {
        signalGroup(SIGTERM);
        if (!reapWithin(grace)) {
            signalGroup(SIGKILL);
            reap(true);
        }
    }
    finishReading();
    return exitStatus;
}

std::string Subprocess::findProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    const std::string folders = path != nullptr ? path : "/bin:/usr/bin"; // as execvp searches without one
    // The bound includes the end of the text, so that the empty entry after a trailing colon is
    // visited: "/bin:" gives "/bin", then ".".
    for (std::size_t start = 0; start <= folders.size();) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const std::string folder = end > start ? folders.substr(start, end - start) : ".";
        const std::string candidate = folder + "/" + name;
        struct stat info {};
        // Folders pass the execute check too, hence the test for a regular file.
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return "";
}

std::string Subprocess::run(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
                            int* status)
{
    Options options;
    options.extraEnv = extraEnv;
    Subprocess process(argv, options);
    const int code = process.waitForExit(RunTimeout);
    if (status != nullptr)
        *status = code;
    // Each line gets a line end, even a last one that the command left without.
    std::string out;
    for (const std::string& line : process.lines())
        out += line + "\n";
    return out;
}

Subprocess::Finished Subprocess::runToEnd(const std::vector<std::string>& argv, const Options& options,
                                          std::chrono::milliseconds timeout)
{
    Subprocess process(argv, options);
    Finished finished;
    finished.status = process.waitForExit(timeout);
    // The readers were joined in waitForExit(), so both lists are complete.
    finished.lines = process.lines();
    finished.errorLines = process.errorLines();
    return finished;
}

std::string Subprocess::runBinary(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv)
{
    Options options;
    options.extraEnv = extraEnv;
    options.keepRaw = true;
    Subprocess process(argv, options);
    // The status is dropped: after a timeout, the caller gets the bytes that had arrived.
    process.waitForExit(RunTimeout);
    std::lock_guard<std::mutex> lock(process.mutex);
    return process.raw;
}
