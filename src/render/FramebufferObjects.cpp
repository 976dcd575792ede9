#include "render/FramebufferObjects.h"

#include "render/GlExtensions.h"

namespace {

FramebufferObjects loaded;

} // namespace

const FramebufferObjects& FramebufferObjects::load()
{
    loaded = FramebufferObjects{};
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const bool core = version != nullptr && version[0] >= '3' && version[0] <= '9';
    if (!core && !hasGlExtension("GL_EXT_framebuffer_object"))
        return loaded;
    // The extension's names are the GL 3.0 ones with "EXT" appended.
    loaded = GlProcTable::lookup<FramebufferObjects>(core ? "" : "EXT");
    return loaded;
}

const FramebufferObjects& FramebufferObjects::current()
{
    return loaded;
}
