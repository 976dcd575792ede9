#pragma once

#include <cstdint>

// Live GL objects made by the game, kept by their owners; they make leaks and bench figures visible.
struct GlObjectCounts {
    std::int64_t textures = 0;
    std::int64_t displayLists = 0;
    std::int64_t buffers = 0;
    std::int64_t bufferBytes = 0;
    std::int64_t framebuffers = 0; // off-screen render targets

    static GlObjectCounts& live();
};
