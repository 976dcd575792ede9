#pragma once

#include "platform/Gl.h"
#include "render/GlProcTable.h"

#include <GL/glext.h>

// The entry points of the vertex-buffer-object extension, looked up by name once a context exists.
struct BufferObjects {
    PFNGLGENBUFFERSARBPROC genBuffers = nullptr;
    PFNGLBINDBUFFERARBPROC bindBuffer = nullptr;
    PFNGLBUFFERDATAARBPROC bufferData = nullptr;
    PFNGLDELETEBUFFERSARBPROC deleteBuffers = nullptr;

    bool available() const { return GlProcTable::complete(*this); }

    // Looks the four entry points up, all or none; the result is kept for the whole process.
    static const BufferObjects& load();
    // The entry points found by the last load(), or none.
    static const BufferObjects& current();

    template <typename Visit>
    void eachProc(Visit&& visit)
    {
        visit(genBuffers, "glGenBuffers");
        visit(bindBuffer, "glBindBuffer");
        visit(bufferData, "glBufferData");
        visit(deleteBuffers, "glDeleteBuffers");
    }
};
