/*
 * Condenses a run's context into the few strings and the core count that identify a machine, then
 * joins some of them into one line.
 */
#include "MachineInfo.h"

#include "results/RunContext.h"

#include <cstdio>

MachineInfo MachineInfo::of(const RunContext& context)
{
    MachineInfo info;
    info.cpu = context.system.processor.empty() ? "unknown CPU" : context.system.processor;
    info.cores = context.system.cores;
    // A memory size of 0 leaves the text empty, and oneLine then drops that part with its comma;
    // 8589934592 bytes become "8.0 GiB".
    if (context.system.memoryBytes > 0) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f GiB",
                      static_cast<double>(context.system.memoryBytes) / (1024.0 * 1024.0 * 1024.0));
        info.memory = text;
    }
    info.glRenderer = context.renderer.renderer;
    info.glVersion = context.renderer.version;
    info.glVendor = context.renderer.vendor;
    info.display = context.display;
    return info;
}

std::string MachineInfo::oneLine() const
{
    return cpu + ", " + std::to_string(cores) + " cores" + (memory.empty() ? "" : ", " + memory) + "; " + glRenderer +
           ", OpenGL " + glVersion;
}
