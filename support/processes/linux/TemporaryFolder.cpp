/*
 * Builds a name pattern under the temporary folder and lets mkdtemp choose the name and create the
 * folder in one step.
 */
#include "processes/TemporaryFolder.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <stdlib.h>
#include <vector>

std::string makeTemporaryFolder(const std::string& prefix)
{
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error); // TMPDIR, else /tmp
    if (error)
        throw std::runtime_error("no temporary folder (TMPDIR names no folder): " + error.message());
    const std::string pattern = (base / (prefix + "-XXXXXX")).string();
    // mkdtemp writes the chosen letters over the X's, so it gets a writable, terminated copy.
    std::vector<char> path(pattern.begin(), pattern.end());
    path.push_back('\0');
    if (mkdtemp(path.data()) == nullptr)
        throw std::runtime_error("cannot make a folder " + pattern + ": " + std::strerror(errno));
    return path.data();
}
