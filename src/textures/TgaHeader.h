#pragma once

#include <cstddef>
#include <cstdint>

class ByteReader;

// The 18-byte header at the start of a TGA file, field by field in file order (little-endian).
struct TgaHeader {
    static constexpr std::size_t Size = 18;
    // Image types.
    static constexpr std::uint8_t ColourMapped = 1;
    static constexpr std::uint8_t TrueColour = 2;
    static constexpr std::uint8_t Greyscale = 3;
    static constexpr std::uint8_t RunLengthColourMapped = 9;
    static constexpr std::uint8_t RunLengthTrueColour = 10;

    std::uint8_t idLength = 0;          // length of the ID field that follows the header
    std::uint8_t colourMapType = 0;     // not used
    std::uint8_t imageType = 0;         // 2 true colour, 10 run-length true colour; others rejected
    std::int16_t colourMapFirst = 0;    // not used
    std::int16_t colourMapLength = 0;   // not used
    std::uint8_t colourMapEntrySize = 0; // not used
    std::int16_t xOrigin = 0;           // not used
    std::int16_t yOrigin = 0;           // not used
    std::int16_t width = 0;             // pixels per row
    std::int16_t height = 0;            // rows
    std::uint8_t bitsPerPixel = 0;      // 24 or 32 accepted
    std::uint8_t imageDescriptor = 0;   // not used: the origin bits are ignored, no image is flipped

    // Reads the twelve fields; false when fewer than 18 bytes remain.
    bool read(ByteReader& in);
};
