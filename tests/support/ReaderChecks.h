#pragma once

#include "support/ReaderOutcome.h"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// One input fed to a pure reader of outside data, the way its fuzz target feeds it, with the checks of
// what the reader promises about the inputs it accepts and refuses. Out-of-bounds accesses and undefined
// behaviour are left to the sanitizers of the build.
// Each check tells whether the reader accepted the input or why it refused it, and which promise it broke.
// TGA refusals are the decoder's console messages.
ReaderOutcome checkTgaInput(const std::uint8_t* data, std::size_t size);
// The MD2 reader's file part followed by the frame-mesh step that every accepted model goes through.
// Refusals are the reasons of the file part, also for a wrong identifier or version (which the game
// refuses silently).
ReaderOutcome checkMd2Input(const std::uint8_t* data, std::size_t size);
// The text part of a level file; refusals are the reasons of its first failed check.
ReaderOutcome checkLevelTextInput(const std::uint8_t* data, std::size_t size);
// A demo file; an accepted one must write back to exactly the bytes it was read from.
ReaderOutcome checkDemoInput(const std::uint8_t* data, std::size_t size);
// A result file; refusals are one line, and an accepted file written again reads back the same.
ReaderOutcome checkResultInput(const std::uint8_t* data, std::size_t size);

// The checks by the name of their fuzz target and of their regression folder (fuzz/regressions/<name>).
struct ReaderCheck {
    const char* name;
    ReaderOutcome (*check)(const std::uint8_t* data, std::size_t size);
};
const std::vector<ReaderCheck>& readerChecks();

inline void PrintTo(const ReaderCheck& check, std::ostream* out)
{
    *out << check.name;
}
