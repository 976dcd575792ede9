#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

// A child process whose standard output (and error, merged) is collected line by line.
class Subprocess {
public:
    struct Options {
        std::string workDir;                 // empty: the current one
        std::vector<std::string> extraEnv;   // "NAME=value" entries added to the environment
        bool mergeStderr = false;            // standard error into the same line stream
        bool keepRaw = false;                // keep the output as bytes instead of splitting it into lines
    };

    Subprocess(const std::vector<std::string>& argv, const Options& options);
    ~Subprocess();
    Subprocess(const Subprocess&) = delete;
    Subprocess& operator=(const Subprocess&) = delete;

    pid_t pid() const { return child; }
    std::vector<std::string> lines() const;
    // Waits until a line equal to `line` has been written; true when it came in time.
    bool waitForLine(const std::string& line, std::chrono::milliseconds timeout) const;
    // Waits until some line starts with `prefix`; true when it came in time.
    bool waitForLineStarting(const std::string& prefix, std::chrono::milliseconds timeout) const;
    // Exit status, or -1 when it had not ended in time (it is then killed), or 128 + signal.
    int waitForExit(std::chrono::milliseconds timeout);
    bool running();
    void kill();

    // Runs a short command to its end and returns its standard output; status in *status when given.
    static std::string run(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv = {},
                           int* status = nullptr);

    // Runs a command to its end and returns its standard output byte for byte.
    static std::string runBinary(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv = {});

private:
    void readOutput(int fd);
    bool waitFor(const std::function<bool(const std::vector<std::string>&)>& test,
                 std::chrono::milliseconds timeout) const;

    pid_t child = -1;
    int exitStatus = -1;
    bool reaped = false;
    std::thread reader;
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::vector<std::string> collected;
    std::string partial;
    std::string raw;      // everything read, unsplit
    bool keepRaw = false;
    bool outputClosed = false;
};
