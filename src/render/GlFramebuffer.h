#pragma once

#include "platform/Gl.h"

struct FramebufferObjects;

// Owns an off-screen render target: a framebuffer object with a depth renderbuffer of a fixed size, into
// whose colour a texture of that size is attached for each use. Deletes both with itself. Move-only.
class GlFramebuffer {
public:
    GlFramebuffer() = default;
    ~GlFramebuffer() { reset(); }
    GlFramebuffer(GlFramebuffer&& other) noexcept;
    GlFramebuffer& operator=(GlFramebuffer&& other) noexcept;
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;

    // A target of width x height with a depth buffer as deep as the window's (made with the window's
    // framebuffer bound); empty when the driver has no framebuffer objects or does not give both objects.
    // Made through the driver's entry points, looked up anew.
    static GlFramebuffer create(int width, int height);
    // The same through the given entry points; the target is used and released through the driver's.
    static GlFramebuffer create(int width, int height, const FramebufferObjects& gl);
    // Draws from now on into `texture` (an RGB texture of the target's size, level 0) with the target's own
    // depth buffer. False, with no texture attached and the window bound again, when the driver cannot draw
    // into it.
    bool drawInto(GLuint texture) const;
    // Draws into the window again, leaving no texture attached to the target.
    void drawIntoWindow() const;
    void reset();
    GLuint get() const { return framebuffer; }
    explicit operator bool() const { return framebuffer != 0; }

private:
    GLuint framebuffer = 0;
    GLuint depth = 0;
};
