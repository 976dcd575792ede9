#pragma once

#include <cstddef>

// What the whole process (every thread, the renderer's included) has used so far: CPU time and minor page
// faults from getrusage. Differences of two readings give a frame's figures.
struct ProcessUsage {
    double cpuMilliseconds = 0.0; // user + system
    long minorFaults = 0;

    static ProcessUsage now();
    // Resident memory of the process in bytes (/proc/self/statm), 0 when it cannot be read.
    static std::size_t residentBytes();
};
