#pragma once

#include <string>

// The GL implementation that drew a run's frames.
struct RendererFacts {
    std::string vendor;
    std::string renderer;
    std::string version;
    // The frames were drawn by the processor, not by a graphics card: Mesa's llvmpipe, softpipe and zink on
    // lavapipe, Windows' own "GDI Generic" and WARP. Figures from such a renderer say nothing of a graphics
    // card.
    bool softwareRasterizer = false;

    // The facts of these strings, the software flag worked out from the renderer's.
    static RendererFacts of(const std::string& vendor, const std::string& renderer, const std::string& version);
    // Whether a GL_RENDERER string names a software rasterizer.
    static bool namesSoftwareRasterizer(const std::string& renderer);
};
