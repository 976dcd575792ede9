#pragma once

// Lookup of OpenGL entry points by name and the swap-interval switch, through the window library.
// Both need a current context.
class GlProcs {
public:
    static void* lookup(const char* name);
    // Asks the driver not to wait for vertical synchronisation; drivers may ignore it.
    static void disableSwapInterval();
};
