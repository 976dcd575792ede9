#pragma once

#include <chrono>
#include <string>
#include <vector>

// dunmor-bench started as a user starts it, for the tests of the program.
struct BenchOutcome {
    int status = -1;    // -1: it had not ended in time
    std::string output; // standard output and error, line by line
};

// Runs the bench with these arguments in `folder` (empty: this one) with the environment entries added.
BenchOutcome runBench(const std::vector<std::string>& arguments,
                      std::chrono::seconds timeout = std::chrono::seconds(30), const std::string& folder = "",
                      const std::vector<std::string>& environment = {});
