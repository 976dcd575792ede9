/*
 * Reserves, moves and releases a run of display list names, adding its length to the shared live
 * count and taking it off again on release.
 */
#include "render/GlDisplayLists.h"

#include "render/GlObjectCounts.h"

GlDisplayLists& GlDisplayLists::operator=(GlDisplayLists&& other) noexcept
{
    if (this != &other) {
        reset();
        first = other.first;
        count = other.count;
        other.first = other.count = 0;
    }
    return *this;
}

GlDisplayLists GlDisplayLists::generate(GLsizei count)
{
    GlDisplayLists lists;
    if (count <= 0)
        return lists;
    lists.first = glGenLists(count);
    // glGenLists gives 0 on failure; count then stays 0, so reset() has nothing to delete.
    if (lists.first != 0) {
        lists.count = count;
        GlObjectCounts::live().displayLists += count;
    }
    return lists;
}

void GlDisplayLists::reset()
{
    if (count != 0) {
        glDeleteLists(first, count);
        GlObjectCounts::live().displayLists -= count;
    }
    first = 0;
    count = 0;
}
