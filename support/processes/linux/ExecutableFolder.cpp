/*
 * Follows the /proc/self/exe link to the program's own folder, else gives the current one.
 */
#include "processes/ExecutableFolder.h"

std::filesystem::path executableFolder()
{
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : exe.parent_path();
}
