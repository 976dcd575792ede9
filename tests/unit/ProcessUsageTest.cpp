// The process's own usage as the system reports it: CPU time that grows while the process works, and the
// resident memory it holds.

#include "timing/ProcessUsage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ProcessUsage, CpuTimeGrowsWhileTheProcessWorks)
{
    const ProcessUsage before = ProcessUsage::now();
    volatile double sum = 0.0;
    ProcessUsage after = before;
    // Work until 50 ms of CPU time have gone by, in rounds of a few million additions: the system counts
    // CPU time in ticks of up to 16 ms.
    for (int round = 0; round < 100000 && after.cpuMilliseconds < before.cpuMilliseconds + 50.0; ++round) {
        for (int k = 0; k < 1000000; ++k)
            sum = sum + 1.0;
        after = ProcessUsage::now();
    }
    EXPECT_GE(after.cpuMilliseconds, before.cpuMilliseconds + 50.0);
    EXPECT_GE(after.minorFaults, before.minorFaults);
}

// Wine answers every process's page faults with 0, so the Windows build's count is not checked there.
TEST(ProcessUsage, MemoryTouchedIsResidentAndFaultedIn)
{
    const ProcessUsage before = ProcessUsage::now();
    std::vector<char> block(64u << 20);
    for (std::size_t k = 0; k < block.size(); k += 4096)
        block[k] = 1;
    EXPECT_GE(ProcessUsage::residentBytes(), block.size());
#ifndef _WIN32
    EXPECT_GE(ProcessUsage::now().minorFaults, before.minorFaults + 1000) << "64 MiB touched page by page";
#else
    EXPECT_GE(ProcessUsage::now().minorFaults, before.minorFaults);
#endif
}

} // namespace
