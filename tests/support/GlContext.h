#pragma once

#include "platform/Window.h"
#include "processes/VirtualDisplay.h"

#include <cstdint>
#include <memory>
#include <vector>

// One GL context for a whole GL test program: a 1024 x 600 window on a private virtual display.
class GlContext {
public:
    static constexpr int Width = 1024;
    static constexpr int Height = 600;

    // Starts the display and the window on first use.
    static GlContext& get();
    static void shutdown();

    // Clears GL state that tests commonly change back to the game's start-up state.
    static void resetState();

    Window& window() { return glWindow; }

private:
    GlContext();
    std::unique_ptr<VirtualDisplay> display;
    Window glWindow;
};
