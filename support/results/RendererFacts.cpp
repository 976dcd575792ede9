#include "results/RendererFacts.h"

#include <algorithm>
#include <cctype>

namespace {

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

bool RendererFacts::namesSoftwareRasterizer(const std::string& renderer)
{
    // Mesa names its rasterizers in the renderer string ("Software Rasterizer" is its oldest), zink as
    // "zink (llvmpipe ...)" on lavapipe, which is llvmpipe under Vulkan, and virgl the host's renderer;
    // Windows' own GL 1.1 is "GDI Generic", and its Direct3D 12 layer on WARP names the Basic Render Driver.
    const std::string text = lowerCase(renderer);
    for (const char* name : {"llvmpipe", "softpipe", "lavapipe", "swrast", "software rasterizer", "gdi generic",
                             "basic render driver"})
        if (text.find(name) != std::string::npos)
            return true;
    return false;
}

RendererFacts RendererFacts::of(const std::string& vendor, const std::string& renderer, const std::string& version)
{
    RendererFacts facts;
    facts.vendor = vendor;
    facts.renderer = renderer;
    facts.version = version;
    facts.softwareRasterizer = namesSoftwareRasterizer(renderer);
    return facts;
}
