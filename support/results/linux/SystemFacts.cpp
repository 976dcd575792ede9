#include "results/SystemFacts.h"

#include <fstream>
#include <sched.h>
#include <string>
#include <sys/utsname.h>
#include <thread>

namespace {

// The text after the separator of the first line of a file that starts with `key`, blanks and quotes trimmed.
std::string valueAfter(const char* file, const std::string& key, char separator)
{
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(key, 0) != 0)
            continue;
        const std::size_t at = line.find(separator, key.size());
        if (at == std::string::npos)
            continue;
        const std::size_t begin = line.find_first_not_of(" \t\"", at + 1);
        const std::size_t end = line.find_last_not_of(" \t\"");
        return begin == std::string::npos || end < begin ? "" : line.substr(begin, end - begin + 1);
    }
    return "";
}

// The processors this process may run on; 0 when the system does not say.
int affinityCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
}

} // namespace

SystemFacts SystemFacts::collect()
{
    SystemFacts facts;
    facts.system = "Linux";
    utsname names{};
    if (uname(&names) == 0) {
        facts.system = names.sysname;
        facts.release = names.release;
    }
    facts.description = valueAfter("/etc/os-release", "PRETTY_NAME", '=');
    facts.processor = valueAfter("/proc/cpuinfo", "model name", ':');
    facts.cores = static_cast<int>(std::thread::hardware_concurrency());
    facts.usableCores = affinityCores();
    const std::string total = valueAfter("/proc/meminfo", "MemTotal", ':'); // "24576000 kB"
    try {
        facts.memoryBytes = static_cast<std::uint64_t>(std::stoull(total)) * 1024U;
    } catch (const std::exception&) {
        facts.memoryBytes = 0;
    }
    return facts;
}
