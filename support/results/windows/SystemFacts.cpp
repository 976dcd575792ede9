/*
 * Gathers the machine's facts from the Windows API and the registry. collect() asks one source
 * after another, and none depends on an earlier answer: a failed lookup leaves an empty string or
 * the field's initial value, and the rest are still filled in.
 */
#include "results/SystemFacts.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>

namespace {

// RtlGetVersion tells the version as it is: GetVersionEx reports what the program's manifest asks for.
using RtlGetVersionProc = LONG(WINAPI*)(OSVERSIONINFOW*);

std::string windowsVersion()
{
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (ntdll == nullptr)
        return "";
    const auto proc = reinterpret_cast<RtlGetVersionProc>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
    OSVERSIONINFOW info{};
    // The call reads this size to learn which version structure it was given, so it is set
    // beforehand. A result of 0 means success.
    info.dwOSVersionInfoSize = sizeof info;
    if (proc == nullptr || proc(&info) != 0)
        return "";
    return std::to_string(info.dwMajorVersion) + "." + std::to_string(info.dwMinorVersion) + "." +
           std::to_string(info.dwBuildNumber);
}

// A string value below HKEY_LOCAL_MACHINE, blanks trimmed; empty when there is none.
std::string registryText(const char* key, const char* name)
{
    char text[256] = {};
    DWORD size = sizeof text;
    // A value too long for the buffer fails the call as well, so the caller gets an empty string
    // and not a cut one.
    if (RegGetValueA(HKEY_LOCAL_MACHINE, key, name, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
        return "";
    std::string value(text);
    const std::size_t begin = value.find_first_not_of(' ');
    const std::size_t end = value.find_last_not_of(' ');
    return begin == std::string::npos ? "" : value.substr(begin, end - begin + 1);
}

int bitsSet(DWORD_PTR mask)
{
    int count = 0;
    // Each step clears the lowest set bit, so the loop runs once per set bit: 1011, 1010, 1000, 0
    // counts 3.
    for (; mask != 0; mask &= mask - 1)
        ++count;
    return count;
}

} // namespace

SystemFacts SystemFacts::collect()
{
    SystemFacts facts;
    facts.system = "Windows";
    facts.release = windowsVersion();
    facts.description = registryText("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", "ProductName");
    facts.processor = registryText("HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", "ProcessorNameString");
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    facts.cores = static_cast<int>(info.dwNumberOfProcessors);
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) != 0)
        facts.usableCores = bitsSet(process);
    MEMORYSTATUSEX memory{};
    memory.dwLength = sizeof memory;
    if (GlobalMemoryStatusEx(&memory) != 0)
        facts.memoryBytes = memory.ullTotalPhys;
    return facts;
}
