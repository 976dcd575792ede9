#pragma once

#include "platform/Gl.h"
#include "render/GlProcTable.h"

#include <GL/glext.h>

// The OpenGL 1.5 entry points of queries (occlusion queries; timer queries build on them), looked up by name
// through the game's procedure lookup once a context exists.
struct QueryProcs {
    PFNGLGENQUERIESPROC genQueries = nullptr;
    PFNGLDELETEQUERIESPROC deleteQueries = nullptr;
    PFNGLBEGINQUERYPROC beginQuery = nullptr;
    PFNGLENDQUERYPROC endQuery = nullptr;
    PFNGLGETQUERYOBJECTUIVPROC getQueryObjectuiv = nullptr;

    // All of them, or none (available() false) when the driver lacks one.
    static QueryProcs load() { return GlProcTable::lookup<QueryProcs>(); }
    bool available() const { return GlProcTable::complete(*this); }

    template <typename Visit>
    void eachProc(Visit&& visit)
    {
        visit(genQueries, "glGenQueries");
        visit(deleteQueries, "glDeleteQueries");
        visit(beginQuery, "glBeginQuery");
        visit(endQuery, "glEndQuery");
        visit(getQueryObjectuiv, "glGetQueryObjectuiv");
    }
};
