/*
 * Looks up a small table of OpenGL query functions through a made-up driver and checks that the
 * table comes back whole or empty. The finder answers from known and records each request in
 * asked, so a test has to set the one and clear the other before a lookup. No OpenGL context is
 * needed, since the pointers are only compared with null.
 */
#include "platform/Gl.h"
#include "render/GlProcTable.h"

#include <GL/glext.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// A driver as a list of the names it knows; every name asked for is kept. (Mesa answers every name with
// a stub, so a missing entry point shows only with a finder of the test's own.)
std::set<std::string> known;
std::vector<std::string> asked;
char someCode;

void* findKnown(const char* name)
{
    asked.push_back(name);
    return known.count(name) != 0 ? &someCode : nullptr;
}

struct QueryTable {
    PFNGLGENQUERIESPROC genQueries = nullptr;
    PFNGLDELETEQUERIESPROC deleteQueries = nullptr;
    PFNGLENDQUERYPROC endQuery = nullptr;

    // Passes each member to the visitor by name, so a visitor taking a reference can fill it in.
    // The order here is the order in which names are expected in asked.
    template <typename Visit>
    void eachProc(Visit&& visit)
    {
        visit(genQueries, "glGenQueries");
        visit(deleteQueries, "glDeleteQueries");
        visit(endQuery, "glEndQuery");
    }
};

TEST(GlProcTableLookup, FindsEveryEntryPointOrNone)
{
    struct Case {
        const char* name;
        std::set<std::string> driverKnows;
        const char* suffix;
        bool complete;
        std::vector<std::string> asked; // the lookup stops at the first name missing
    };
    const Case cases[] = {
        {"all there", {"glGenQueries", "glDeleteQueries", "glEndQuery"}, "", true,
         {"glGenQueries", "glDeleteQueries", "glEndQuery"}},
        {"the extension's names", {"glGenQueriesARB", "glDeleteQueriesARB", "glEndQueryARB"}, "ARB", true,
         {"glGenQueriesARB", "glDeleteQueriesARB", "glEndQueryARB"}},
        {"one missing after one found", {"glGenQueries", "glEndQuery"}, "", false,
         {"glGenQueries", "glDeleteQueries"}},
        {"only the core names", {"glGenQueries", "glDeleteQueries", "glEndQuery"}, "EXT", false,
         {"glGenQueriesEXT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        known = c.driverKnows;
        asked.clear();
        const QueryTable table = GlProcTable::lookup<QueryTable>(c.suffix, findKnown);
        EXPECT_EQ(GlProcTable::complete(table), c.complete);
        // In the third case glGenQueries is found before glDeleteQueries fails, yet its pointer
        // must be null again.
        EXPECT_EQ(table.genQueries != nullptr, c.complete) << "a table is found whole or not at all";
        EXPECT_EQ(table.deleteQueries != nullptr, c.complete);
        EXPECT_EQ(table.endQuery != nullptr, c.complete);
        EXPECT_EQ(asked, c.asked);
    }
}

TEST(GlProcTableLookup, ATableMissingAnyEntryPointIsNotComplete)
{
    QueryTable table;
    EXPECT_FALSE(GlProcTable::complete(table));
    table.genQueries = reinterpret_cast<PFNGLGENQUERIESPROC>(&someCode);
    table.deleteQueries = reinterpret_cast<PFNGLDELETEQUERIESPROC>(&someCode);
    // Two pointers out of three are still not enough.
    EXPECT_FALSE(GlProcTable::complete(table));
    table.endQuery = reinterpret_cast<PFNGLENDQUERYPROC>(&someCode);
    EXPECT_TRUE(GlProcTable::complete(table));
}

} // namespace
