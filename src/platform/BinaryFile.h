#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Whole-file reads for the binary loaders, and whole-file writes for the tools that make data.
class BinaryFile {
public:
    // Largest file a loader takes in; anything bigger is refused rather than allocated.
    static constexpr std::size_t MaxBytes = 256u * 1024u * 1024u;

    // False when the file cannot be opened, cannot be read or is larger than MaxBytes.
    static bool read(const std::string& path, std::vector<std::uint8_t>& out);
    static bool canOpen(const std::string& path);
    // Replaces the file with the bytes; false when it cannot be written.
    static bool write(const std::string& path, const std::vector<std::uint8_t>& bytes);
};
