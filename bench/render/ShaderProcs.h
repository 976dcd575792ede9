/*
 * A table of driver function pointers that begins null and is filled in as one set. load() hands
 * the whole type to GlProcTable's lookup, available() asks the same helper whether the set is
 * complete, and eachProc pairs the pointers with the names the driver exports them under. Callers
 * need a current context before load() and a true available() before they call through a pointer.
 */
#pragma once

#include "platform/Gl.h"
#include "render/GlProcTable.h"

#include <GL/glext.h>

// The OpenGL 2.0 entry points of GLSL programs and generic vertex attributes, looked up by name through
// the game's procedure lookup once a context exists.
struct ShaderProcs {
    // Null is the unloaded state, so a default-built table can be told from a loaded one; calling
    // through it would crash.
    PFNGLCREATESHADERPROC createShader = nullptr;
    PFNGLSHADERSOURCEPROC shaderSource = nullptr;
    PFNGLCOMPILESHADERPROC compileShader = nullptr;
    PFNGLGETSHADERIVPROC getShaderiv = nullptr;
    PFNGLGETSHADERINFOLOGPROC getShaderInfoLog = nullptr;
    PFNGLDELETESHADERPROC deleteShader = nullptr;
    PFNGLCREATEPROGRAMPROC createProgram = nullptr;
    PFNGLATTACHSHADERPROC attachShader = nullptr;
    PFNGLBINDATTRIBLOCATIONPROC bindAttribLocation = nullptr;
    PFNGLLINKPROGRAMPROC linkProgram = nullptr;
    PFNGLGETPROGRAMIVPROC getProgramiv = nullptr;
    PFNGLGETPROGRAMINFOLOGPROC getProgramInfoLog = nullptr;
    PFNGLDELETEPROGRAMPROC deleteProgram = nullptr;
    PFNGLUSEPROGRAMPROC useProgram = nullptr;
    PFNGLGETUNIFORMLOCATIONPROC getUniformLocation = nullptr;
    PFNGLUNIFORM1FPROC uniform1f = nullptr;
    PFNGLUNIFORM1IPROC uniform1i = nullptr;
    PFNGLVERTEXATTRIBPOINTERPROC vertexAttribPointer = nullptr;
    PFNGLENABLEVERTEXATTRIBARRAYPROC enableVertexAttribArray = nullptr;
    PFNGLDISABLEVERTEXATTRIBARRAYPROC disableVertexAttribArray = nullptr;

    // All of them, or none (available() false) when the driver lacks one.
    static ShaderProcs load() { return GlProcTable::lookup<ShaderProcs>(); }
    bool available() const { return GlProcTable::complete(*this); }

    // The visitor receives the member itself by reference, so it can store a looked-up address as
    // well as read it. The pointer types differ from call to call, so the visitor has to be
    // generic. A pointer added to the struct needs a line here too, or a visitor will not reach
    // it.
    template <typename Visit>
    void eachProc(Visit&& visit)
    {
        // The compiler cannot check the string against the member: a wrong name would put a
        // function with another signature behind the pointer.
        visit(createShader, "glCreateShader");
        visit(shaderSource, "glShaderSource");
        visit(compileShader, "glCompileShader");
        visit(getShaderiv, "glGetShaderiv");
        visit(getShaderInfoLog, "glGetShaderInfoLog");
        visit(deleteShader, "glDeleteShader");
        visit(createProgram, "glCreateProgram");
        visit(attachShader, "glAttachShader");
        visit(bindAttribLocation, "glBindAttribLocation");
        visit(linkProgram, "glLinkProgram");
        visit(getProgramiv, "glGetProgramiv");
        visit(getProgramInfoLog, "glGetProgramInfoLog");
        visit(deleteProgram, "glDeleteProgram");
        visit(useProgram, "glUseProgram");
        visit(getUniformLocation, "glGetUniformLocation");
        visit(uniform1f, "glUniform1f");
        visit(uniform1i, "glUniform1i");
        visit(vertexAttribPointer, "glVertexAttribPointer");
        visit(enableVertexAttribArray, "glEnableVertexAttribArray");
        visit(disableVertexAttribArray, "glDisableVertexAttribArray");
    }
};
