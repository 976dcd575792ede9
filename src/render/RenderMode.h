#pragma once

// How models are sent to GL; F2 cycles 1 to 4, 5 sends nothing.
enum class RenderMode : int {
    Immediate = 1,
    DrawArrays = 2,
    DrawArraysAndVBO = 3,
    DisplayLists = 4,
    GLCommands = 5,
};
