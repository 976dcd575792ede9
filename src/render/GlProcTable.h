#pragma once

#include "platform/GlProcs.h"

#include <string>
#include <type_traits>

// Tables of GL entry points looked up by name, all or nothing. A table is a struct of typed entry points
// that hands each one with its GL name to a visitor:
//     template <typename Visit> void eachProc(Visit&& visit) { visit(genQueries, "glGenQueries"); ... }
// so that the names are written once, beside the pointers they fill.
class GlProcTable {
public:
    // Finds one entry point by name, null when there is none.
    using Finder = void* (*)(const char* name);

    // Every entry point of the table by its name with `suffix` appended ("EXT" or "ARB" for the names of an
    // extension); a table of null pointers when any of them is not found. The game's finder needs a current
    // context.
    template <typename Table>
    static Table lookup(const std::string& suffix = "", Finder find = GlProcs::lookup)
    {
        Table table;
        bool all = true;
        table.eachProc([&all, &suffix, find](auto& proc, const char* name) {
            if (!all)
                return;
            proc = reinterpret_cast<std::remove_reference_t<decltype(proc)>>(find((name + suffix).c_str()));
            all = proc != nullptr;
        });
        return all ? table : Table{};
    }

    // True when the table holds every one of its entry points.
    template <typename Table>
    static bool complete(Table table)
    {
        bool all = true;
        table.eachProc([&all](auto& proc, const char*) { all = all && proc != nullptr; });
        return all;
    }
};
