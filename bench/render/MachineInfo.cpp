/*
 * Gathers a description of the host for the bench's output: CPU name and memory from text lines
 * under /proc, core count from the standard library, driver strings from GL. A value that cannot
 * be read becomes a placeholder or stays empty, and oneLine leaves out an empty memory part.
 */
#include "MachineInfo.h"

#include "platform/Gl.h"

#include <cstdio>
#include <fstream>
#include <thread>

namespace {

// The value after the colon of the first line of a /proc file that starts with `key`.
std::string procValue(const char* file, const std::string& key)
{
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        // Searching backwards from position 0 can match only there, so this is a prefix test that
        // doesn't scan the line.
        if (line.rfind(key, 0) != 0)
            continue;
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        const std::size_t begin = line.find_first_not_of(" \t", colon + 1);
        return begin == std::string::npos ? "" : line.substr(begin);
    }
    return "";
}

std::string glString(GLenum name)
{
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text != nullptr ? text : "unknown";
}

} // namespace

MachineInfo MachineInfo::collect(const std::string& display)
{
    MachineInfo info;
    info.cpu = procValue("/proc/cpuinfo", "model name");
    if (info.cpu.empty())
        info.cpu = "unknown CPU";
    info.cores = static_cast<int>(std::thread::hardware_concurrency());
    const std::string total = procValue("/proc/meminfo", "MemTotal"); // "24576000 kB"
    if (!total.empty()) {
        char text[32];
        // stod stops at the blank before the unit, so "24576000 kB" gives 24576000, and divided by
        // 1048576 that prints as "23.4 GiB".
        std::snprintf(text, sizeof text, "%.1f GiB", std::stod(total) / (1024.0 * 1024.0));
        info.memory = text;
    }
    info.glRenderer = glString(GL_RENDERER);
    info.glVersion = glString(GL_VERSION);
    info.glVendor = glString(GL_VENDOR);
    info.display = display;
    return info;
}

std::string MachineInfo::oneLine() const
{
    return cpu + ", " + std::to_string(cores) + " cores" + (memory.empty() ? "" : ", " + memory) + "; " + glRenderer +
           ", OpenGL " + glVersion;
}
