#pragma once

#include "render/RenderMode.h"

#include <string>

// How a configuration of the bench sends the figures to GL: one of the game's render modes 1 to 5, or one
// of the bench's two reference paths, which the game never draws with (they are routed through the
// models' draw hooks, see ReferencePaths).
enum class DrawPath : int {
    Immediate = 1,
    DrawArrays = 2,
    DrawArraysAndVBO = 3,
    DisplayLists = 4,
    GLCommands = 5,
    Indexed = 6, // one interleaved buffer per key frame of distinct corners, 16-bit indices, fixed function
    Shader = 7,  // the same buffers, two key frames blended in a GLSL vertex shader lit like fixed function
};

// The render mode the game runs in for the path: the mode itself, or Immediate under a reference path
// (whose draw hooks then draw every model).
RenderMode renderModeOf(DrawPath path);
DrawPath pathOf(RenderMode mode);
bool isReferencePath(DrawPath path);
// Draws the model geometry (every path but mode 5, the floor).
bool drawsFigures(DrawPath path);
// "Immediate" ... "GLCommands", "Indexed", "Shader".
const char* pathName(DrawPath path);
// How options, the CSV and the charts name it: "1" to "5", "indexed", "shader".
std::string pathToken(DrawPath path);
// "1 Immediate" for the render modes, "ref Indexed" and "ref Shader" for the reference paths.
std::string pathLabel(DrawPath path);
// The path of a token; false for anything else.
bool readPathToken(const std::string& token, DrawPath& path);
