#pragma once

#include <iosfwd>
#include <string>

// `dunmor-bench trim IN.json OUT.json`: the result file without the times of every frame (and every GPU
// time), which make most of its bytes; every figure made from them stays, and so does the context. For
// results that are kept where their size counts, such as bench/results in the checkout.
struct TrimRun {
    static constexpr int Done = 0;
    static constexpr int BadInput = 2; // IN refused, or OUT cannot be written

    // The exit status; a refusal is one line on `errors`, naming the file.
    static int run(const std::string& in, const std::string& out, std::ostream& errors);
};
