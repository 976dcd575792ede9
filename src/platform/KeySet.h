#pragma once

#include "platform/KeyCode.h"

#include <array>
#include <cstdint>

// Which of the game's keys are down in one pass. Each key the game reads has one bit, in the order of
// GameKeys; demo files store these bits as they are, so the order only ever grows at its end.
class KeySet {
public:
    static constexpr std::array<KeyCode, 20> GameKeys = {
        KeyW, KeyS, KeyD, KeyA, KeyDown, KeyUp, KeyLeft, KeyRight, KeyY, KeyX,
        KeyU, KeyJ, KeyF1, KeyF2, KeyF3, KeyF4, KeyR, KeySpace, KeyE, KeyEscape,
    };
    // Bits that name a key of GameKeys.
    static constexpr std::uint32_t ValidBits = (std::uint32_t{1} << GameKeys.size()) - 1;

    bool down(int keyCode) const;
    void set(int keyCode, bool isDown);
    bool any() const { return mask != 0; }

    std::uint32_t bits() const { return mask; }
    // Bits outside ValidBits are dropped.
    static KeySet fromBits(std::uint32_t bits);

    bool operator==(const KeySet& other) const { return mask == other.mask; }
    bool operator!=(const KeySet& other) const { return mask != other.mask; }

private:
    // The bit of a key code, or 0 for a key the game does not read.
    static std::uint32_t bitOf(int keyCode);

    std::uint32_t mask = 0;
};
