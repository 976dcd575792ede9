#include "support/GlContext.h"

#include "platform/Gl.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <stdexcept>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {
std::unique_ptr<GlContext>& instance()
{
    static std::unique_ptr<GlContext> context;
    return context;
}

// Mesa's software rasteriser keeps two small blocks from the first draw of a process and never frees
// them. Its code has no frame pointers, so the leak checker records no frame that the suppression file
// could name: the first draw is made here, with leak checking off for it.
void warmUpDriver()
{
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
#endif
    glBegin(GL_POINTS);
    glVertex3f(0.0f, 0.0f, 0.0f);
    glEnd();
    glFinish();
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
}
} // namespace

GlContext::GlContext()
{
    display = std::make_unique<VirtualDisplay>();
    if (!display->started())
        throw std::runtime_error(display->error());
    const GlImplementation& implementation = GlImplementation::current();
    if (implementation.system != GlImplementation::System::Linux)
        throw std::runtime_error(implementation.name + " runs the Windows build; the GL tests draw in this process");
    session = std::make_unique<GlImplementationSession>(implementation);
    // The probe first, in a process of its own: a driver that does not start may wait for ever in here.
    const testing::AssertionResult probed = session->probe(GlImplementationSession::linuxProbe(), ".", *display);
    if (!probed)
        throw std::runtime_error(probed.message());
    setenv("DISPLAY", display->display().c_str(), 1);
    session->applyHere();
    if (!Window::initLibrary())
        throw std::runtime_error("window library failed to start");
    if (!glWindow.open(Width, Height, 24))
        throw std::runtime_error("GL window failed to open");
    const GLubyte* renderer = glGetString(GL_RENDERER);
    const testing::AssertionResult same =
        session->checkRenderer(renderer != nullptr ? reinterpret_cast<const char*>(renderer) : "");
    if (!same)
        throw std::runtime_error(same.message());
    std::cout << "* GL tests on " << same.message() << std::endl;
    warmUpDriver();
}

GlContext& GlContext::get()
{
    if (!instance())
        instance().reset(new GlContext());
    return *instance();
}

void GlContext::shutdown()
{
    if (instance()) {
        instance()->glWindow.close();
        Window::terminateLibrary();
        instance().reset();
    }
}

void GlContext::resetState()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glViewport(0, 0, Width, Height);
    glBindTexture(GL_TEXTURE_2D, 0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    while (glGetError() != GL_NO_ERROR) {
    }
}
