#include "processes/ExecutableFolder.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>

std::filesystem::path executableFolder()
{
    std::wstring path(MAX_PATH, L'\0');
    // A path longer than the buffer comes back cut to its length; the buffer grows until it fits.
    while (true) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return std::filesystem::current_path();
        if (length < path.size()) {
            path.resize(length);
            return std::filesystem::path(path).parent_path();
        }
        path.resize(path.size() * 2);
    }
}
