#pragma once

// Lookup of OpenGL entry points by name and the swap-interval switch, through the window library.
// Both need a current context.
class GlProcs {
public:
    static void* lookup(const char* name);
    // Looks `name` up into a typed entry point; false when the driver has none of that name.
    template <typename Proc>
    static bool find(Proc& proc, const char* name)
    {
        proc = reinterpret_cast<Proc>(lookup(name));
        return proc != nullptr;
    }
    // Asks the driver not to wait for vertical synchronisation; drivers may ignore it.
    static void disableSwapInterval();
};
