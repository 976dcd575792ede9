#pragma once

#include "ShaderProcs.h"

#include <string>

// The GLSL program of the shader path: positions and normals of two key frames blended in the vertex
// shader, then lit with light 0 as the game's fixed-function state lights its figures (positional light,
// attenuation, light-model ambient, the current colour as diffuse material) and textured by modulation.
// It follows whether lighting and texturing are enabled at the draw, as the mirrored figures of the pools
// are drawn unlit. Owns the program and deletes it with itself; move-only.
class BlendShader {
public:
    // Generic attribute locations bound before linking; position A at 0, as drawing needs an attribute 0.
    enum Attribute : GLuint { PositionA = 0, NormalA = 1, PositionB = 2, NormalB = 3, TexCoord = 4 };

    BlendShader() = default;
    ~BlendShader() { reset(); }
    BlendShader(BlendShader&& other) noexcept;
    BlendShader& operator=(BlendShader&& other) noexcept;
    BlendShader(const BlendShader&) = delete;
    BlendShader& operator=(const BlendShader&) = delete;

    // Compiles and links; an empty program with the driver's log in `error` when that fails.
    static BlendShader build(const ShaderProcs& procs, std::string& error);
    // Makes the program current with the blend factor (0: key frame A alone, 1: key frame B) and the
    // lighting and texturing enabled now.
    void use(float blend) const;
    // Back to fixed function.
    void stop() const;
    void reset();
    explicit operator bool() const { return program != 0; }
    const ShaderProcs& procs() const { return gl; }

private:
    ShaderProcs gl;
    GLuint program = 0;
    GLint blendAt = -1;
    GLint lightingAt = -1;
    GLint texturedAt = -1;
    GLint skinAt = -1;
};
