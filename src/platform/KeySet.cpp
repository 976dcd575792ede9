/*
 * Turns key codes into mask bits by their place in GameKeys: KeyD, at index 2, becomes 4.
 */
#include "platform/KeySet.h"

std::uint32_t KeySet::bitOf(int keyCode)
{
    for (std::size_t i = 0; i < GameKeys.size(); ++i) {
        if (GameKeys[i] == keyCode)
            return std::uint32_t{1} << i;
    }
    // With no bit, down() gives false and set() changes nothing.
    return 0;
}

bool KeySet::down(int keyCode) const
{
    return (mask & bitOf(keyCode)) != 0;
}

void KeySet::set(int keyCode, bool isDown)
{
    if (isDown)
        mask |= bitOf(keyCode);
    else
        mask &= ~bitOf(keyCode);
}

KeySet KeySet::fromBits(std::uint32_t bits)
{
    KeySet keys;
    keys.mask = bits & ValidBits;
    return keys;
}
