/*
 * Reads the process's own CPU time, minor faults and resident memory from the Linux kernel.
 */
#include "timing/ProcessUsage.h"

#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

namespace {

double milliseconds(const timeval& time)
{
    return static_cast<double>(time.tv_sec) * 1000.0 + static_cast<double>(time.tv_usec) / 1000.0;
}

} // namespace

ProcessUsage ProcessUsage::now()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    ProcessUsage figures;
    figures.cpuMilliseconds = milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
    figures.minorFaults = usage.ru_minflt;
    return figures;
}

std::size_t ProcessUsage::residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    // The first number is the total size and is read only to reach the second, the resident pages:
    // 300 pages of 4096 bytes give 1228800.
    if (!(statm >> pages >> resident))
        return 0;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}
