#pragma once

#include <chrono>
#include <cstddef>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

// A child process whose standard output (and error, merged, when asked) is collected line by line, and
// whose standard input can be fed through a pipe. The child runs in a process group of its own; stopping it
// ends that whole group, and the object never ends without having reaped the child. Its pipes are closed on
// exec, so no other child inherits them.
class Subprocess {
public:
    // Time a stopped child gets between SIGTERM and SIGKILL.
    static constexpr std::chrono::milliseconds StopGrace{2500};

    struct Options {
        std::string workDir;                 // empty: the current one
        std::vector<std::string> extraEnv;   // "NAME=value" entries added to the environment
        bool mergeStderr = false;            // standard error into the same line stream
        bool collectStderr = false;          // standard error into lines of its own (errorLines)
        bool keepRaw = false;                // keep the output as bytes instead of splitting it into lines
        bool windowsLineEnds = false;        // lines end in "\r\n" (a Windows program's): the '\r' goes too
        bool captureOutput = true;           // false: the child writes to this process's stdout and stderr
        bool feedInput = false;              // a pipe to the child's standard input (see writeInput)
        // The child gets SIGTERM when the thread that started it ends, even by SIGKILL: for servers that
        // must not outlive a test process that was killed. Start such children from a long-lived thread.
        bool endWithStarter = false;
    };

    // Throws std::runtime_error when no pipe or no process could be made; a program that cannot be run
    // ends the child with status 127 (126: the work folder could not be entered).
    Subprocess(const std::vector<std::string>& argv, const Options& options);
    // Stops the child (see stop) unless it was already reaped.
    ~Subprocess();
    Subprocess(const Subprocess&) = delete;
    Subprocess& operator=(const Subprocess&) = delete;

    pid_t pid() const { return child; }
    std::vector<std::string> lines() const;
    // The lines of standard error, with Options::collectStderr; complete once the child was waited for.
    std::vector<std::string> errorLines() const;
    // Waits until a line equal to `line` has been written; true when it came in time.
    bool waitForLine(const std::string& line, std::chrono::milliseconds timeout) const;
    // Waits until some line starts with `prefix`; true when it came in time.
    bool waitForLineStarting(const std::string& prefix, std::chrono::milliseconds timeout) const;
    // Waits for the first line that passes `test` and puts it in *found; false when the output ended or
    // the time ran out first.
    bool waitForLineWhere(const std::function<bool(const std::string&)>& test, std::chrono::milliseconds timeout,
                          std::string* found = nullptr) const;
    // Writes all of `size` bytes to the child's standard input (Options::feedInput), waiting while the pipe is
    // full. False when the child no longer reads it (it ended or closed it): the input is then closed, and
    // this process gets no SIGPIPE for it.
    bool writeInput(const void* data, std::size_t size);
    // Closes the child's standard input, so that it reads its end; also done by waitForExit and stop.
    void closeInput();
    // Exit status, or -1 when it had not ended in time (it is then stopped), or 128 + signal.
    int waitForExit(std::chrono::milliseconds timeout);
    bool running();
    // SIGTERM to the child's group, SIGKILL after `grace` if the child is still there, then reaps it.
    // Returns the exit status (128 + signal when a signal ended it); at once when already reaped.
    int stop(std::chrono::milliseconds grace = StopGrace);

    // The full path of the first executable file called `name` in the folders of PATH, or an empty string.
    static std::string findProgram(const std::string& name);

    // Runs a short command to its end and returns its standard output; status in *status when given.
    static std::string run(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv = {},
                           int* status = nullptr);

    // What a command run to its end gave: its status (as waitForExit gives it) and its lines.
    struct Finished {
        int status = -1;
        std::vector<std::string> lines;      // standard output, with standard error when merged
        std::vector<std::string> errorLines; // standard error, with Options::collectStderr
    };
    // Runs a command with these options until it ends or the time runs out (it is then stopped).
    static Finished runToEnd(const std::vector<std::string>& argv, const Options& options,
                             std::chrono::milliseconds timeout);
    // Runs a command to its end and returns its standard output byte for byte.
    static std::string runBinary(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv = {});

private:
    // Lines read from one pipe of the child.
    struct LineStream {
        std::vector<std::string> lines;
        std::string partial;
    };

    void readOutput(int fd);
    void readErrors(int fd);
    // Splits what was read into complete lines; with `last`, the rest becomes a line too.
    void takeLines(LineStream& stream, bool last) const;
    bool waitFor(const std::function<bool(const std::vector<std::string>&)>& test,
                 std::chrono::milliseconds timeout) const;
    // Reaps the child once it has ended; with `block`, waits for that. True when it is reaped.
    bool reap(bool block);
    bool reapWithin(std::chrono::milliseconds timeout);
    void signalGroup(int signal) const;
    void finishReading();

    pid_t child = -1;
    int input = -1; // the write end of the child's standard input, or -1
    int exitStatus = -1;
    bool reaped = false;
    std::thread reader;
    std::thread errorReader;
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    LineStream output;
    LineStream errors;
    std::string raw;      // everything read, unsplit
    bool keepRaw = false;
    bool windowsLineEnds = false;
    bool outputClosed = false;
};
