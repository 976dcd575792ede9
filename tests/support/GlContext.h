#pragma once

#include "platform/Window.h"
#include "processes/VirtualDisplay.h"
#include "support/GlImplementationSession.h"

#include <cstdint>
#include <memory>
#include <vector>

// One GL context for a whole GL test program: a 1024 x 600 window on a private virtual display, drawn by the
// implementation DUNMOR_GL_IMPLEMENTATION names (llvmpipe by default; see GlImplementation). Before the
// window opens, the GL probe must report that implementation, and so must the context once it is open:
// a driver that hands over to another one fails the program instead of passing on the wrong one.
class GlContext {
public:
    static constexpr int Width = 1024;
    static constexpr int Height = 600;

    // Starts the display, what the implementation needs and the window on first use; throws
    // std::runtime_error saying what failed (naming a missing package, a server or the wrong renderer).
    static GlContext& get();
    static void shutdown();

    // Clears GL state that tests commonly change back to the game's start-up state.
    static void resetState();

    Window& window() { return glWindow; }
    const GlImplementation& implementation() const { return session->implementation(); }

private:
    GlContext();
    std::unique_ptr<VirtualDisplay> display;
    std::unique_ptr<GlImplementationSession> session;
    Window glWindow;
};
