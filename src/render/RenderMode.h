#pragma once

// How models are sent to GL; F2 cycles 1 to 4, 5 sends nothing.
enum class RenderMode : int {
    Immediate = 1,
    DrawArrays = 2,
    DrawArraysAndVBO = 3,
    DisplayLists = 4,
    GLCommands = 5, // draws no models at all: the frame without its figures; F2 never selects it
};

// The mode's name as the title and the console show it; "ERROR" for a value outside 1 to 5.
inline const char* renderModeName(RenderMode mode)
{
    switch (mode) {
    case RenderMode::Immediate: return "Immediate";
    case RenderMode::DrawArrays: return "DrawArrays";
    case RenderMode::DrawArraysAndVBO: return "DrawArraysAndVBO";
    case RenderMode::DisplayLists: return "DisplayLists";
    case RenderMode::GLCommands: return "GLCommands";
    }
    return "ERROR";
}
