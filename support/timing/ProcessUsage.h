#pragma once

#include <cstddef>

// What the whole process (every thread, the renderer's included) has used so far: CPU time and page faults,
// from getrusage on Linux (minor faults) and GetProcessTimes and the process's memory counters on Windows
// (every page fault: Windows does not tell minor ones apart). Differences of two readings give a frame's
// figures.
struct ProcessUsage {
    double cpuMilliseconds = 0.0; // user + system
    long minorFaults = 0;

    static ProcessUsage now();
    // Resident memory of the process in bytes (/proc/self/statm, the working set on Windows), 0 when it
    // cannot be read.
    static std::size_t residentBytes();
};
