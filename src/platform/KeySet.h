#pragma once

#include "platform/KeyCode.h"

#include <array>
#include <cstdint>

// Which of the game's keys are down in one pass. Each key the game reads has one bit, in the order of
// GameKeys; demo files store these bits as they are, so the order only ever grows at its end.
// Header-only, so that readers of recorded keys need nothing of the window library.
class KeySet {
public:
    static constexpr std::array<KeyCode, 20> GameKeys = {
        KeyW, KeyS, KeyD, KeyA, KeyDown, KeyUp, KeyLeft, KeyRight, KeyY, KeyX,
        KeyU, KeyJ, KeyF1, KeyF2, KeyF3, KeyF4, KeyR, KeySpace, KeyE, KeyEscape,
    };
    // Bits that name a key of GameKeys.
    static constexpr std::uint32_t ValidBits = (std::uint32_t{1} << GameKeys.size()) - 1;

    constexpr bool down(int keyCode) const { return (mask & bitOf(keyCode)) != 0; }
    constexpr void set(int keyCode, bool isDown)
    {
        mask = isDown ? (mask | bitOf(keyCode)) : (mask & ~bitOf(keyCode));
    }
    constexpr bool any() const { return mask != 0; }

    constexpr std::uint32_t bits() const { return mask; }
    // Bits outside ValidBits are dropped.
    static constexpr KeySet fromBits(std::uint32_t bits)
    {
        KeySet keys;
        keys.mask = bits & ValidBits;
        return keys;
    }

    constexpr bool operator==(const KeySet& other) const { return mask == other.mask; }
    constexpr bool operator!=(const KeySet& other) const { return mask != other.mask; }

private:
    // The bit of a key code, or 0 for a key the game does not read.
    static constexpr std::uint32_t bitOf(int keyCode)
    {
        for (std::size_t i = 0; i < GameKeys.size(); ++i) {
            if (GameKeys[i] == keyCode)
                return std::uint32_t{1} << i;
        }
        return 0;
    }

    std::uint32_t mask = 0;
};
