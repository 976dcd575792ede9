#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// `dunmor-bench compare A.json B.json [C.json ...]`: reads the result files, prints the comparison
// (ResultComparison) and writes it as comparison.md and its chart as comparison.svg into `outFolder`, or
// beside the first file when none is given. Runs nothing again and needs no display.
struct CompareRun {
    static constexpr int Done = 0;
    static constexpr int BadInput = 2; // a file refused, fewer than two files, or an output that cannot be written

    // Returns the exit status; every refusal is one line on `errors`, naming the file.
    static int run(const std::vector<std::string>& files, const std::string& outFolder, std::ostream& out,
                   std::ostream& errors);
};
