/*
 * Looks up the shader and program functions by name and hands them out as a complete set or not at
 * all, so a caller never gets a partly filled table. It serves the shader path that blends key
 * frames.
 */
#include "ShaderProcs.h"

#include "platform/GlProcs.h"

ShaderProcs ShaderProcs::load()
{
    ShaderProcs p;
    // The && chain stops at the first function that isn't found, leaving the later pointers null.
    const bool all = GlProcs::find(p.createShader, "glCreateShader") && GlProcs::find(p.shaderSource, "glShaderSource") &&
                     GlProcs::find(p.compileShader, "glCompileShader") && GlProcs::find(p.getShaderiv, "glGetShaderiv") &&
                     GlProcs::find(p.getShaderInfoLog, "glGetShaderInfoLog") && GlProcs::find(p.deleteShader, "glDeleteShader") &&
                     GlProcs::find(p.createProgram, "glCreateProgram") && GlProcs::find(p.attachShader, "glAttachShader") &&
                     GlProcs::find(p.bindAttribLocation, "glBindAttribLocation") && GlProcs::find(p.linkProgram, "glLinkProgram") &&
                     GlProcs::find(p.getProgramiv, "glGetProgramiv") && GlProcs::find(p.getProgramInfoLog, "glGetProgramInfoLog") &&
                     GlProcs::find(p.deleteProgram, "glDeleteProgram") && GlProcs::find(p.useProgram, "glUseProgram") &&
                     GlProcs::find(p.getUniformLocation, "glGetUniformLocation") && GlProcs::find(p.uniform1f, "glUniform1f") &&
                     GlProcs::find(p.uniform1i, "glUniform1i") && GlProcs::find(p.vertexAttribPointer, "glVertexAttribPointer") &&
                     GlProcs::find(p.enableVertexAttribArray, "glEnableVertexAttribArray") &&
                     GlProcs::find(p.disableVertexAttribArray, "glDisableVertexAttribArray");
    // The pointers found before a failure are dropped too, so checking one pointer is enough to
    // tell whether the set can be used.
    return all ? p : ShaderProcs{};
}
