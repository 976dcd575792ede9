/*
 * Looks up the occlusion query functions as a set: the first failed lookup ends the chain, and an
 * all-null table is returned.
 */
#include "QueryProcs.h"

#include "platform/GlProcs.h"

QueryProcs QueryProcs::load()
{
    QueryProcs p;
    const bool all = GlProcs::find(p.genQueries, "glGenQueries") && GlProcs::find(p.deleteQueries, "glDeleteQueries") &&
                     GlProcs::find(p.beginQuery, "glBeginQuery") && GlProcs::find(p.endQuery, "glEndQuery") &&
                     GlProcs::find(p.getQueryObjectuiv, "glGetQueryObjectuiv");
    return all ? p : QueryProcs{};
}
