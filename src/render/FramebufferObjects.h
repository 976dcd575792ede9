#pragma once

#include "platform/Gl.h"
#include "render/GlProcTable.h"

#include <GL/glext.h>

// The entry points of framebuffer objects (GL 3.0, or the EXT extension of older drivers), looked up by name
// once a context exists.
struct FramebufferObjects {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DPROC framebufferTexture2D = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;

    bool available() const { return GlProcTable::complete(*this); }

    // Looks the entry points up, all or none, by the names nameSuffix gives for the current context; kept
    // for the whole process like the buffer-object ones.
    static const FramebufferObjects& load();
    static const FramebufferObjects& current();
    // The suffix of the names a driver's framebuffer objects go by, from its version and extension strings:
    // "" (the GL 3.0 names) from major version 3 on or with GL_ARB_framebuffer_object, "EXT" with
    // GL_EXT_framebuffer_object alone, null when it has neither. Either string may be null.
    static const char* nameSuffix(const char* version, const char* extensions);

    template <typename Visit>
    void eachProc(Visit&& visit)
    {
        visit(genFramebuffers, "glGenFramebuffers");
        visit(deleteFramebuffers, "glDeleteFramebuffers");
        visit(bindFramebuffer, "glBindFramebuffer");
        visit(framebufferTexture2D, "glFramebufferTexture2D");
        visit(checkFramebufferStatus, "glCheckFramebufferStatus");
        visit(genRenderbuffers, "glGenRenderbuffers");
        visit(deleteRenderbuffers, "glDeleteRenderbuffers");
        visit(bindRenderbuffer, "glBindRenderbuffer");
        visit(renderbufferStorage, "glRenderbufferStorage");
        visit(framebufferRenderbuffer, "glFramebufferRenderbuffer");
    }
};
