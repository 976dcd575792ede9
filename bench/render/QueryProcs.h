#pragma once

#include "platform/Gl.h"

#include <GL/glext.h>

// The OpenGL 1.5 entry points of occlusion queries, looked up by name through the game's procedure lookup
// once a context exists.
struct QueryProcs {
    PFNGLGENQUERIESPROC genQueries = nullptr;
    PFNGLDELETEQUERIESPROC deleteQueries = nullptr;
    PFNGLBEGINQUERYPROC beginQuery = nullptr;
    PFNGLENDQUERYPROC endQuery = nullptr;
    PFNGLGETQUERYOBJECTUIVPROC getQueryObjectuiv = nullptr;

    // All of them, or none (available() false) when the driver lacks one.
    static QueryProcs load();
    bool available() const { return getQueryObjectuiv != nullptr; }
};
