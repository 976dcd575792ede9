#include "ShaderProcs.h"

#include "platform/GlProcs.h"

namespace {

template <typename Proc>
bool find(Proc& proc, const char* name)
{
    proc = reinterpret_cast<Proc>(GlProcs::lookup(name));
    return proc != nullptr;
}

} // namespace

ShaderProcs ShaderProcs::load()
{
    ShaderProcs p;
    const bool all = find(p.createShader, "glCreateShader") && find(p.shaderSource, "glShaderSource") &&
                     find(p.compileShader, "glCompileShader") && find(p.getShaderiv, "glGetShaderiv") &&
                     find(p.getShaderInfoLog, "glGetShaderInfoLog") && find(p.deleteShader, "glDeleteShader") &&
                     find(p.createProgram, "glCreateProgram") && find(p.attachShader, "glAttachShader") &&
                     find(p.bindAttribLocation, "glBindAttribLocation") && find(p.linkProgram, "glLinkProgram") &&
                     find(p.getProgramiv, "glGetProgramiv") && find(p.getProgramInfoLog, "glGetProgramInfoLog") &&
                     find(p.deleteProgram, "glDeleteProgram") && find(p.useProgram, "glUseProgram") &&
                     find(p.getUniformLocation, "glGetUniformLocation") && find(p.uniform1f, "glUniform1f") &&
                     find(p.uniform1i, "glUniform1i") && find(p.vertexAttribPointer, "glVertexAttribPointer") &&
                     find(p.enableVertexAttribArray, "glEnableVertexAttribArray") &&
                     find(p.disableVertexAttribArray, "glDisableVertexAttribArray");
    return all ? p : ShaderProcs{};
}
