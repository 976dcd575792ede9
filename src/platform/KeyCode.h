#pragma once

// The game's key names: the key codes of the version 2 window-library interface.
// Letters are their upper-case ASCII codes, the space bar is 32, special keys lie above 256.
enum KeyCode : int {
    KeySpace = 32,
    KeyA = 'A', KeyD = 'D', KeyE = 'E', KeyJ = 'J', KeyR = 'R', KeyS = 'S',
    KeyU = 'U', KeyW = 'W', KeyX = 'X', KeyY = 'Y',
    KeyEscape = 257,
    KeyF1 = 258, KeyF2 = 259, KeyF3 = 260, KeyF4 = 261,
    KeyUp = 283, KeyDown = 284, KeyLeft = 285, KeyRight = 286,
};
