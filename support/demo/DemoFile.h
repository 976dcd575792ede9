#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A recorded game: how it started and, for every pass of the main loop, the clock of that pass, the keys
// that were down and a check of the world after it. The file is little-endian binary:
//
//   "DUNMORDM"  u32 version  u32 window width  u32 window height  u32 seed  f64 start-up clock
//   u32 start level  u32 key count K  K x i32 key codes (the game's KeySet order)
//   u32 pass count N  N x (f64 clock, u32 input, u32 check)
//   end: u32 level  u32 running  f32 hero x  f32 hero z  f32 hero health
//
// Input bits 0 to K-1 are the keys down, bit 31 tells that the window was closed in that pass.
struct DemoFile {
    struct Pass {
        double clock = 0.0;      // the game clock throughout the pass
        std::uint32_t input = 0; // keys down and WindowClosed
        std::uint32_t check = 0; // WorldCheck of the world after the pass
    };
    // Where the recorded game stood after its last pass, for messages a person can read.
    struct End {
        std::uint32_t level = 0;
        bool running = false;
        float heroX = 0.0f;
        float heroZ = 0.0f;
        float heroHealth = 0.0f;
    };

    static constexpr char Magic[8] = {'D', 'U', 'N', 'M', 'O', 'R', 'D', 'M'};
    static constexpr std::uint32_t Version = 1;
    static constexpr std::uint32_t WindowClosed = std::uint32_t{1} << 31;
    static constexpr std::uint32_t MaxWindowSide = 16384;
    static constexpr std::size_t PassBytes = 16;

    std::uint32_t width = 1024;
    std::uint32_t height = 600;
    std::uint32_t seed = 0;
    double startClock = 0.0; // the clock throughout start-up
    std::uint32_t startLevel = 1;
    std::vector<Pass> passes;
    End end;

    std::vector<std::uint8_t> encode() const;
    // Reads a demo from its bytes: an empty string when they hold one, else why not (one short phrase that
    // completes "<file> ..."). Everything is checked against the bytes before it is used.
    static std::string decode(const std::vector<std::uint8_t>& bytes, DemoFile& demo);
    // decode() of a file; also says when the file cannot be read.
    static std::string read(const std::filesystem::path& path, DemoFile& demo);
    bool write(const std::filesystem::path& path) const;
};
