#include "render/BufferObjects.h"

#include "platform/GlProcs.h"

namespace {
BufferObjects loaded;
}

const BufferObjects& BufferObjects::load()
{
    loaded.genBuffers = reinterpret_cast<PFNGLGENBUFFERSARBPROC>(GlProcs::lookup("glGenBuffersARB"));
    loaded.bindBuffer = reinterpret_cast<PFNGLBINDBUFFERARBPROC>(GlProcs::lookup("glBindBufferARB"));
    loaded.bufferData = reinterpret_cast<PFNGLBUFFERDATAARBPROC>(GlProcs::lookup("glBufferDataARB"));
    loaded.deleteBuffers = reinterpret_cast<PFNGLDELETEBUFFERSARBPROC>(GlProcs::lookup("glDeleteBuffersARB"));
    return loaded;
}

const BufferObjects& BufferObjects::current()
{
    return loaded;
}
