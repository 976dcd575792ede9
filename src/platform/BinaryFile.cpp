#include "platform/BinaryFile.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

// Asked before opening: a folder opens as a stream that cannot be read, a device may read as empty, and
// opening a fifo would wait for a writer.
bool isRegularFile(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

} // namespace

bool BinaryFile::read(const std::filesystem::path& path, std::vector<std::uint8_t>& out)
{
    out.clear();
    if (!isRegularFile(path))
        return false;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    if (size < 0 || static_cast<unsigned long long>(size) > MaxBytes)
        return false;
    file.seekg(0, std::ios::beg);
    out.resize(static_cast<std::size_t>(size));
    if (size > 0 && !file.read(reinterpret_cast<char*>(out.data()), size)) {
        out.clear();
        return false;
    }
    return true;
}

bool BinaryFile::canOpen(const std::filesystem::path& path)
{
    if (!isRegularFile(path))
        return false;
    std::ifstream file(path, std::ios::binary);
    return static_cast<bool>(file);
}

bool BinaryFile::write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}
