#pragma once

#include <string>

// The machine and GL driver the figures come from.
struct MachineInfo {
    std::string cpu;
    int cores = 0;
    std::string memory;   // "23.5 GiB"
    std::string glRenderer;
    std::string glVersion;
    std::string glVendor;
    std::string display;  // where the frames were drawn: "DISPLAY=:0" or "private Xvfb :5"

    // CPU and memory from /proc; GL strings from the current context.
    static MachineInfo collect(const std::string& display);
    // "<cpu>, <cores> cores, <memory>; <renderer>, OpenGL <version>"
    std::string oneLine() const;
};
