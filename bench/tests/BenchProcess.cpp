#include "BenchProcess.h"

#include "processes/Subprocess.h"

BenchOutcome runBench(const std::vector<std::string>& arguments, std::chrono::seconds timeout,
                      const std::string& folder, const std::vector<std::string>& environment)
{
    std::vector<std::string> argv{DUNMOR_BENCH_BINARY};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    Subprocess::Options options;
    options.mergeStderr = true;
    options.workDir = folder;
    options.extraEnv = environment;
    Subprocess process(argv, options);
    BenchOutcome result;
    result.status = process.waitForExit(timeout);
    for (const std::string& line : process.lines())
        result.output += line + "\n";
    return result;
}
