#pragma once

#include "timing/QueryProcs.h"

#include <string>

// The entry points of GL_TIME_ELAPSED queries: those of queries and the 64-bit result of GL 3.3 and
// GL_ARB_timer_query, which names it without a suffix.
struct TimerQueryProcs {
    QueryProcs queries;
    PFNGLGETQUERYOBJECTUI64VPROC getQueryObjectui64v = nullptr;

    // All of them when the current context offers timer queries, or none (available() false).
    static TimerQueryProcs load();
    bool available() const { return GlProcTable::complete(*this); }
    // Whether a context of this GL_VERSION and extension string offers timer queries: version 3.3 or later,
    // or the extension.
    static bool offered(const std::string& version, const char* extensions);

    template <typename Visit>
    void eachProc(Visit&& visit)
    {
        queries.eachProc(visit);
        visit(getQueryObjectui64v, "glGetQueryObjectui64v");
    }
};
