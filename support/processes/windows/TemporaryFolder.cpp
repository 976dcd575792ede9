#include "processes/TemporaryFolder.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <filesystem>
#include <stdexcept>
#include <string>

// The name takes the process and a counter, and making the folder fails when the name is taken, so that
// two tests never share one; the counter moves on until a name is free.
std::string makeTemporaryFolder(const std::string& prefix)
{
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error); // TMP, TEMP, ...
    if (error)
        throw std::runtime_error("no temporary folder (TMP names no folder): " + error.message());
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const std::filesystem::path folder =
            base / (prefix + "-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter));
        if (std::filesystem::create_directory(folder, error))
            return folder.string();
    }
    throw std::runtime_error("cannot make a folder " + prefix + "-... in " + base.string());
}
