#pragma once

#include "platform/Gl.h"

#include <GL/glext.h>

// The entry points of the vertex-buffer-object extension, looked up by name once a context exists.
struct BufferObjects {
    PFNGLGENBUFFERSARBPROC genBuffers = nullptr;
    PFNGLBINDBUFFERARBPROC bindBuffer = nullptr;
    PFNGLBUFFERDATAARBPROC bufferData = nullptr;
    PFNGLDELETEBUFFERSARBPROC deleteBuffers = nullptr;

    bool available() const { return genBuffers && bindBuffer && bufferData && deleteBuffers; }

    // Looks the four entry points up; the result is kept for the whole process.
    static const BufferObjects& load();
    // The entry points found by the last load(), or none.
    static const BufferObjects& current();
};
