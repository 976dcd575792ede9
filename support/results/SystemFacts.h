#pragma once

#include <cstdint>
#include <string>

// The machine a run was made on, as the system reports it: from /proc and uname on Linux, from the Win32
// API on Windows (one source file per system). A fact the system does not give is left empty or 0.
struct SystemFacts {
    std::string system;      // "Linux", "Windows"
    std::string release;     // the kernel's release, or Windows' version and build: "6.1.0-18-amd64", "10.0.19045"
    std::string description; // the distribution or edition when known: "Debian GNU/Linux 12 (bookworm)"
    std::string processor;   // the processor's model name
    int cores = 0;           // logical processors of the machine
    int usableCores = 0;     // of them, those the process may run on (taskset and the like narrow them)
    std::uint64_t memoryBytes = 0;

    static SystemFacts collect();
};
