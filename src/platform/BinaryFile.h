#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

// Whole-file reads for the loaders of data files (models, textures, levels), and whole-file writes for the
// tools that make data. Only regular files are data files, reached directly or through links: a folder,
// device or fifo named like one is taken as missing. Paths open through the system's wide file functions on
// Windows, so that a folder's name may hold any letter. A path made from a std::string reads its bytes in
// the system's narrow encoding, which on Windows is the ANSI code page: a path from outside the program
// (an argument) is made with std::filesystem::u8path from its UTF-8 text.
class BinaryFile {
public:
    // Largest file a loader takes in; anything bigger is refused rather than allocated.
    static constexpr std::size_t MaxBytes = 256u * 1024u * 1024u;

    // False (with out empty) when the path is no regular file, cannot be opened or read, or is larger
    // than MaxBytes.
    static bool read(const std::filesystem::path& path, std::vector<std::uint8_t>& out);
    // True when the path is a regular file that opens for reading.
    static bool canOpen(const std::filesystem::path& path);
    // Replaces the file with the bytes; false when it cannot be written.
    static bool write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
};
