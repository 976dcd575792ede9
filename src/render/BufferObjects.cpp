/*
 * Keeps one process-wide table; load() overwrites it in place, so references handed out earlier
 * show the new entries.
 */
#include "render/BufferObjects.h"

namespace {
BufferObjects loaded;
}

const BufferObjects& BufferObjects::load()
{
    loaded = GlProcTable::lookup<BufferObjects>("ARB");
    return loaded;
}

const BufferObjects& BufferObjects::current()
{
    return loaded;
}
