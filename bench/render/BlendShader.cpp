/*
 * Blends two key frames of a figure in a vertex shader that also computes the fixed-function
 * lighting, while a fragment shader applies the skin. build compiles both sources, links them and
 * looks up the uniforms, and hands back an empty object with the reason in error when a step
 * fails. use must come before the draws it is meant for, because it copies the current GL state
 * into uniforms; stop ends its effect. The object keeps its own copy of the GL entry points,
 * through which reset deletes the program.
 */
#include "BlendShader.h"

#include <utility>
#include <vector>

namespace {

// Fixed function lights a vertex with emission + light-model ambient * material ambient + attenuation *
// (light ambient * material ambient + max(N.L, 0) * light diffuse * material diffuse); GL_COLOR_MATERIAL
// makes the current colour the diffuse material. Normals are used as given (no GL_NORMALIZE).
const char* const VertexSource = R"(#version 120
attribute vec3 positionA;
attribute vec3 normalA;
attribute vec3 positionB;
attribute vec3 normalB;
attribute vec2 texCoord;
uniform float blend;
uniform bool lighting;

void main()
{
    vec4 position = vec4(mix(positionA, positionB, blend), 1.0);
    vec4 eye = gl_ModelViewMatrix * position;
    gl_Position = gl_ModelViewProjectionMatrix * position;
    gl_ClipVertex = eye;
    gl_TexCoord[0] = vec4(texCoord, 0.0, 1.0);
    if (!lighting) {
        gl_FrontColor = gl_Color;
        return;
    }
    vec3 normal = gl_NormalMatrix * mix(normalA, normalB, blend);
    vec3 toLight = gl_LightSource[0].position.xyz - eye.xyz;
    float distance = length(toLight);
    float attenuation = 1.0 / (gl_LightSource[0].constantAttenuation +
                               distance * (gl_LightSource[0].linearAttenuation +
                                           distance * gl_LightSource[0].quadraticAttenuation));
    float diffuse = max(dot(normal, toLight / distance), 0.0);
    vec3 ambient = gl_FrontMaterial.ambient.rgb;
    vec3 colour = gl_FrontMaterial.emission.rgb + gl_LightModel.ambient.rgb * ambient +
                  attenuation * (gl_LightSource[0].ambient.rgb * ambient +
                                 diffuse * gl_LightSource[0].diffuse.rgb * gl_Color.rgb);
    gl_FrontColor = vec4(clamp(colour, 0.0, 1.0), gl_Color.a);
}
)";

// The texel multiplies the lit vertex colour, alpha included; without texturing the interpolated
// colour passes unchanged.
const char* const FragmentSource = R"(#version 120
uniform sampler2D skin;
uniform bool textured;

void main()
{
    gl_FragColor = textured ? gl_Color * texture2D(skin, gl_TexCoord[0].st) : gl_Color;
}
)";

GLuint compile(const ShaderProcs& gl, GLenum type, const char* source, std::string& error)
{
    const GLuint shader = gl.createShader(type);
    gl.shaderSource(shader, 1, &source, nullptr);
    gl.compileShader(shader);
    // Starts as failure, so a status query that writes nothing is not taken for success.
    GLint ok = GL_FALSE;
    gl.getShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE)
        return shader;
    // Zero-filled, so the text is terminated even if the driver writes nothing; a log longer than
    // the buffer is cut off.
    std::vector<char> log(4096, '\0');
    gl.getShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    gl.deleteShader(shader);
    return 0;
}

} // namespace

// The source is left with program 0, so its destructor deletes nothing; its remaining uniform
// locations mean nothing without a program.
BlendShader::BlendShader(BlendShader&& other) noexcept
    : gl(other.gl), program(std::exchange(other.program, 0)), blendAt(other.blendAt), lightingAt(other.lightingAt),
      texturedAt(other.texturedAt), skinAt(other.skinAt)
{
}

BlendShader& BlendShader::operator=(BlendShader&& other) noexcept
{
    // Without this test a self-move would delete the very program it should keep.
    if (this != &other) {
        // The old program has to go through the old entry points, so this precedes the assignment
        // of gl.
        reset();
        gl = other.gl;
        program = std::exchange(other.program, 0);
        blendAt = other.blendAt;
        lightingAt = other.lightingAt;
        texturedAt = other.texturedAt;
        skinAt = other.skinAt;
    }
    return *this;
}

BlendShader BlendShader::build(const ShaderProcs& procs, std::string& error)
{
    BlendShader shader;
    if (!procs.available()) {
        error = "the driver offers no GLSL programs";
        return shader;
    }
    // Stored before a program exists, so that reset can delete it on the failure path below.
    shader.gl = procs;
    const ShaderProcs& gl = procs;
    const GLuint vertex = compile(gl, GL_VERTEX_SHADER, VertexSource, error);
    // Skipped when the vertex shader failed, which leaves that shader's log in error; a zero here
    // therefore covers both failures.
    const GLuint fragment = vertex != 0 ? compile(gl, GL_FRAGMENT_SHADER, FragmentSource, error) : 0;
    if (fragment == 0) {
        if (vertex != 0)
            gl.deleteShader(vertex);
        return shader;
    }
    shader.program = gl.createProgram();
    gl.attachShader(shader.program, vertex);
    gl.attachShader(shader.program, fragment);
    const std::pair<Attribute, const char*> attributes[] = {
        {PositionA, "positionA"}, {NormalA, "normalA"}, {PositionB, "positionB"}, {NormalB, "normalB"},
        {TexCoord, "texCoord"}};
    // Bindings take effect only at the next link, so they must be made before linkProgram.
    for (const auto& [location, name] : attributes)
        gl.bindAttribLocation(shader.program, location, name);
    gl.linkProgram(shader.program);
    gl.deleteShader(vertex); // kept by the program until it is deleted
    gl.deleteShader(fragment);
    GLint linked = GL_FALSE;
    gl.getProgramiv(shader.program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        std::vector<char> log(4096, '\0');
        gl.getProgramInfoLog(shader.program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        error = std::string("link: ") + log.data();
        shader.reset();
        return shader;
    }
    // Locations exist only after a successful link. A uniform the linker dropped gives -1, which
    // the glUniform calls silently ignore.
    shader.blendAt = gl.getUniformLocation(shader.program, "blend");
    shader.lightingAt = gl.getUniformLocation(shader.program, "lighting");
    shader.texturedAt = gl.getUniformLocation(shader.program, "textured");
    shader.skinAt = gl.getUniformLocation(shader.program, "skin");
    return shader;
}

// At blend 0.25, a coordinate of 8 in frame A and 12 in frame B is drawn at 9.
void BlendShader::use(float blend) const
{
    // Must come first, as the glUniform calls write to the current program.
    gl.useProgram(program);
    gl.uniform1f(blendAt, blend);
    // The shader cannot see glEnable switches, so they are copied here; a switch changed after
    // this call has no effect until use is called again.
    gl.uniform1i(lightingAt, glIsEnabled(GL_LIGHTING) ? 1 : 0);
    gl.uniform1i(texturedAt, glIsEnabled(GL_TEXTURE_2D) ? 1 : 0);
    // A sampler holds a texture unit, not a texture name, so the skin must be bound to unit 0.
    gl.uniform1i(skinAt, 0);
}

void BlendShader::stop() const
{
    gl.useProgram(0);
}

void BlendShader::reset()
{
    if (program != 0) {
        gl.deleteProgram(program);
        // Clearing the name makes a repeated reset, such as the destructor's after an explicit
        // one, do nothing.
        program = 0;
    }
}
