/*
 * Reads CPU time, page faults and working set of the current process through the Windows API. Each
 * query that fails leaves its own figure at 0 without affecting the other.
 */
#include "timing/ProcessUsage.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <psapi.h>

namespace {

// FILETIME counts 100-nanosecond ticks.
double milliseconds(const FILETIME& time)
{
    // The two halves form one 64-bit count, and 10000 ticks make a millisecond: 156250 ticks are
    // 15.625 ms.
    const unsigned long long ticks = (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    return static_cast<double>(ticks) / 10000.0;
}

bool memoryCounters(PROCESS_MEMORY_COUNTERS& counters)
{
    counters.cb = sizeof counters;
    return K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters) != 0;
}

} // namespace

ProcessUsage ProcessUsage::now()
{
    ProcessUsage figures;
    FILETIME created{};
    FILETIME exited{};
    FILETIME kernel{};
    FILETIME user{};
    // The call fills all four times, so the creation and exit times need somewhere to go although
    // only the other two are used.
    if (GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user) != 0)
        figures.cpuMilliseconds = milliseconds(user) + milliseconds(kernel);
    PROCESS_MEMORY_COUNTERS counters{};
    if (memoryCounters(counters))
        figures.minorFaults = static_cast<long>(counters.PageFaultCount);
    return figures;
}

std::size_t ProcessUsage::residentBytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    return memoryCounters(counters) ? static_cast<std::size_t>(counters.WorkingSetSize) : 0;
}
