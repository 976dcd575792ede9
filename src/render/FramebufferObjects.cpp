#include "render/FramebufferObjects.h"

#include "render/GlExtensions.h"

#include <cstdlib>

namespace {

FramebufferObjects loaded;

// The number before the first dot of a GL_VERSION string ("10.2 Mesa ..." is 10), or 0 without one.
long majorVersion(const char* version)
{
    return version == nullptr ? 0 : std::strtol(version, nullptr, 10);
}

const char* glText(GLenum name)
{
    return reinterpret_cast<const char*>(glGetString(name));
}

} // namespace

const FramebufferObjects& FramebufferObjects::load()
{
    const char* suffix = nameSuffix(glText(GL_VERSION), glText(GL_EXTENSIONS));
    loaded = suffix == nullptr ? FramebufferObjects{} : GlProcTable::lookup<FramebufferObjects>(suffix);
    return loaded;
}

const char* FramebufferObjects::nameSuffix(const char* version, const char* extensions)
{
    // The ARB extension brought the GL 3.0 functions to older versions under their GL 3.0 names; the EXT
    // one has the same functions with "EXT" appended.
    if (majorVersion(version) >= 3 || extensionListHas(extensions, "GL_ARB_framebuffer_object"))
        return "";
    if (extensionListHas(extensions, "GL_EXT_framebuffer_object"))
        return "EXT";
    return nullptr;
}

const FramebufferObjects& FramebufferObjects::current()
{
    return loaded;
}
