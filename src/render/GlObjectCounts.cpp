/*
 * Holds the one set of counters that every caller shares.
 */
#include "render/GlObjectCounts.h"

GlObjectCounts& GlObjectCounts::live()
{
    static GlObjectCounts counts;
    return counts;
}
