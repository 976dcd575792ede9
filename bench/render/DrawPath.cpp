/*
 * Converts between draw paths, the game's render modes and the texts that stand for them. The
 * casts rely on both enums giving the five shared modes the same numbers; the two reference paths
 * have no render mode and are handled before any cast to one.
 */
#include "DrawPath.h"

RenderMode renderModeOf(DrawPath path)
{
    return isReferencePath(path) ? RenderMode::Immediate : static_cast<RenderMode>(static_cast<int>(path));
}

DrawPath pathOf(RenderMode mode)
{
    return static_cast<DrawPath>(static_cast<int>(mode));
}

bool isReferencePath(DrawPath path)
{
    return path == DrawPath::Indexed || path == DrawPath::Shader;
}

bool drawsFigures(DrawPath path)
{
    return path != DrawPath::GLCommands;
}

const char* pathName(DrawPath path)
{
    switch (path) {
    case DrawPath::Indexed: return "Indexed";
    case DrawPath::Shader: return "Shader";
    default: return renderModeName(static_cast<RenderMode>(static_cast<int>(path)));
    }
}

std::string pathToken(DrawPath path)
{
    switch (path) {
    case DrawPath::Indexed: return "indexed";
    case DrawPath::Shader: return "shader";
    default: return std::to_string(static_cast<int>(path));
    }
}

std::string pathLabel(DrawPath path)
{
    return (isReferencePath(path) ? std::string("ref") : pathToken(path)) + " " + pathName(path);
}

bool readPathToken(const std::string& token, DrawPath& path)
{
    // Compares with what pathToken writes, so reading and writing agree: "6" is refused because
    // path 6 is written "indexed". On failure the caller's path stays unchanged. A new path needs
    // a higher upper bound here.
    for (int value = 1; value <= 7; ++value) {
        if (pathToken(static_cast<DrawPath>(value)) == token) {
            path = static_cast<DrawPath>(value);
            return true;
        }
    }
    return false;
}
