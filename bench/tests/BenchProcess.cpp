/*
 * Starts the bench binary with the given words, waits for it up to the timeout and joins the lines
 * it printed into one string.
 */
#include "BenchProcess.h"

#include "processes/Subprocess.h"

BenchOutcome runBench(const std::vector<std::string>& arguments, std::chrono::seconds timeout,
                      const std::string& folder, const std::vector<std::string>& environment)
{
    std::vector<std::string> argv{DUNMOR_BENCH_BINARY};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    Subprocess::Options options;
    // Errors join the ordinary output, so a test has just one text to search.
    options.mergeStderr = true;
    options.workDir = folder;
    options.extraEnv = environment;
    const Subprocess::Finished finished = Subprocess::runToEnd(argv, options, timeout);
    BenchOutcome result;
    result.status = finished.status;
    for (const std::string& line : finished.lines)
        result.output += line + "\n";
    return result;
}
