#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Whole-file reads for the loaders of data files (models, textures, levels), and whole-file writes for the
// tools that make data. Only regular files are data files, reached directly or through links: a folder,
// device or fifo named like one is taken as missing.
class BinaryFile {
public:
    // Largest file a loader takes in; anything bigger is refused rather than allocated.
    static constexpr std::size_t MaxBytes = 256u * 1024u * 1024u;

    // False (with out empty) when the path is no regular file, cannot be opened or read, or is larger
    // than MaxBytes.
    static bool read(const std::string& path, std::vector<std::uint8_t>& out);
    // True when the path is a regular file that opens for reading.
    static bool canOpen(const std::string& path);
    // Replaces the file with the bytes; false when it cannot be written.
    static bool write(const std::string& path, const std::vector<std::uint8_t>& bytes);
};
