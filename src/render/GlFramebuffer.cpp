/*
 * Makes an off-screen target with its own depth buffer and switches drawing between it and the
 * window. create() makes the two GL objects, drawInto() attaches a colour texture for one use, and
 * drawIntoWindow() detaches it and goes back. The last two and reset() call GL through the
 * process-wide table that FramebufferObjects::load() fills.
 */
#include "render/GlFramebuffer.h"

#include "render/FramebufferObjects.h"
#include "render/GlObjectCounts.h"

#include <utility>

namespace {

// The depth format of the window's own depth buffer, so that depth ties fall the same way in the target.
GLenum windowDepthFormat()
{
    // Asks about the framebuffer bound now, so the window's must still be bound. A 24-bit window
    // gives a 24-bit target; anything below 24 gives 16.
    GLint bits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &bits);
    if (bits >= 32)
        return GL_DEPTH_COMPONENT32;
    return bits >= 24 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16;
}

} // namespace

GlFramebuffer::GlFramebuffer(GlFramebuffer&& other) noexcept
    : framebuffer(std::exchange(other.framebuffer, 0)), depth(std::exchange(other.depth, 0))
{
}

GlFramebuffer& GlFramebuffer::operator=(GlFramebuffer&& other) noexcept
{
    if (this != &other) {
        reset();
        framebuffer = std::exchange(other.framebuffer, 0);
        depth = std::exchange(other.depth, 0);
    }
    return *this;
}

GlFramebuffer GlFramebuffer::create(int width, int height)
{
    // load() also refreshes the table that current() returns, which the target's later use and
    // release depend on.
    return create(width, height, FramebufferObjects::load());
}

GlFramebuffer GlFramebuffer::create(int width, int height, const FramebufferObjects& gl)
{
    GlFramebuffer target;
    if (!gl.available())
        return target;
    gl.genFramebuffers(1, &target.framebuffer);
    gl.genRenderbuffers(1, &target.depth);
    // One object without the other is no use: reset() deletes whichever was made and, seeing only
    // one, leaves the live count alone.
    if (target.framebuffer == 0 || target.depth == 0) {
        target.reset();
        return target;
    }
    ++GlObjectCounts::live().framebuffers;
    gl.bindRenderbuffer(GL_RENDERBUFFER, target.depth);
    // The storage is chosen before the target is bound below, while the depth query still sees the
    // window.
    gl.renderbufferStorage(GL_RENDERBUFFER, windowDepthFormat(), width, height);
    gl.bindRenderbuffer(GL_RENDERBUFFER, 0);
    gl.bindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
    gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
    return target;
}

bool GlFramebuffer::drawInto(GLuint texture) const
{
    const FramebufferObjects& gl = FramebufferObjects::current();
    if (framebuffer == 0 || !gl.available())
        return false;
    gl.bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Attached anew for each use, so one target can serve several textures of its size in turn.
    gl.framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    if (gl.checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
        return true;
    // Without this, a caller that falls back to the window would go on drawing into the incomplete
    // target.
    drawIntoWindow();
    return false;
}

void GlFramebuffer::drawIntoWindow() const
{
    const FramebufferObjects& gl = FramebufferObjects::current();
    if (framebuffer == 0 || !gl.available())
        return;
    // This call acts on the bound framebuffer, so the texture must come off before the window is
    // bound; the other way round the target would keep it.
    gl.framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlFramebuffer::reset()
{
    // create() counts a target only once it has both its objects.
    if (framebuffer != 0 && depth != 0)
        --GlObjectCounts::live().framebuffers;
    const FramebufferObjects& gl = FramebufferObjects::current();
    // Without entry points the names are only forgotten.
    if (gl.available()) {
        if (framebuffer != 0)
            gl.deleteFramebuffers(1, &framebuffer);
        if (depth != 0)
            gl.deleteRenderbuffers(1, &depth);
    }
    framebuffer = 0;
    depth = 0;
}
