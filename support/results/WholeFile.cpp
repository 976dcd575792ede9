/*
 * Replaces a file by writing all its text to a temporary neighbour and renaming that into place.
 * The advance check opens the same temporary name, so it meets the same obstacles as the real
 * write when creating it. Failures come back as text in one shared form.
 */
#include "results/WholeFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

std::string refusal(const std::string& path, const std::string& why)
{
    return path + ": cannot be written: " + why;
}

void removeQuietly(const std::string& path)
{
    // The error code overload does not throw, and a failed removal must not hide the error being
    // reported.
    std::error_code ignored;
    std::filesystem::remove(std::filesystem::u8path(path), ignored);
}

} // namespace

std::string WholeFile::temporaryName(const std::string& path)
{
    return path + ".partial";
}

std::string WholeFile::checkWritable(const std::string& path)
{
    std::error_code error;
    // A path that does not exist yet also gives false here and goes on to the probe.
    if (std::filesystem::is_directory(std::filesystem::u8path(path), error))
        return refusal(path, "it is a folder");
    const std::string partial = temporaryName(path);
    // The probe opens the temporary name, not the target, so an existing result stays untouched.
    std::ofstream probe(std::filesystem::u8path(partial), std::ios::binary | std::ios::trunc);
    if (!probe)
        return refusal(path, std::strerror(errno));
    probe.close();
    removeQuietly(partial);
    return "";
}

std::string WholeFile::write(const std::string& path, const std::string& text)
{
    const std::string partial = temporaryName(path);
    {
        std::ofstream out(std::filesystem::u8path(partial), std::ios::binary | std::ios::trunc);
        if (!out)
            return refusal(path, std::strerror(errno));
        out << text;
        // Closing flushes the buffer, so a full disk may show only here; the stream is tested
        // after it, before the rename.
        out.close();
        if (!out) {
            // The reason is copied first, since removing the file may change errno.
            const std::string why = std::strerror(errno);
            removeQuietly(partial);
            return refusal(path, why);
        }
    }
    std::error_code error;
    std::filesystem::rename(std::filesystem::u8path(partial), std::filesystem::u8path(path), error);
#ifdef _WIN32
    // Windows' rename does not replace a file: the old one goes first.
    if (error && std::filesystem::is_regular_file(std::filesystem::u8path(path))) {
        removeQuietly(path);
        error.clear();
        std::filesystem::rename(std::filesystem::u8path(partial), std::filesystem::u8path(path), error);
    }
#endif
    if (error) {
        removeQuietly(partial);
        return refusal(path, error.message());
    }
    return "";
}
