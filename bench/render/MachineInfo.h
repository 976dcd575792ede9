#pragma once

#include <string>

struct RunContext;

// The machine and GL driver the figures come from, as the reports and charts name them.
struct MachineInfo {
    std::string cpu;
    int cores = 0;
    std::string memory;   // "23.5 GiB"
    std::string glRenderer;
    std::string glVersion;
    std::string glVendor;
    std::string display;  // where the frames were drawn: "DISPLAY=:0" or "private Xvfb :5"

    // The machine of a run's context.
    static MachineInfo of(const RunContext& context);
    // "<cpu>, <cores> cores, <memory>; <renderer>, OpenGL <version>"
    std::string oneLine() const;
};
