#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// One input fed to a pure reader of outside data, the way its fuzz target feeds it, with the checks of
// what the reader promises about the inputs it accepts and refuses. Out-of-bounds accesses and undefined
// behaviour are left to the sanitizers of the build.
// Each check returns an empty string when every promise holds, else a description of the broken one.
std::string checkTgaInput(const std::uint8_t* data, std::size_t size);
// The MD2 reader's file part followed by the frame-mesh step that every accepted model goes through.
std::string checkMd2Input(const std::uint8_t* data, std::size_t size);
// The text part of a level file.
std::string checkLevelTextInput(const std::uint8_t* data, std::size_t size);

// The checks by the name of their fuzz target and of their regression folder (fuzz/regressions/<name>).
struct ReaderCheck {
    const char* name;
    std::string (*check)(const std::uint8_t* data, std::size_t size);
};
const std::vector<ReaderCheck>& readerChecks();

inline void PrintTo(const ReaderCheck& check, std::ostream* out)
{
    *out << check.name;
}
