#include "render/FramebufferObjects.h"

#include "platform/GlProcs.h"
#include "render/GlExtensions.h"

#include <string>

namespace {

FramebufferObjects loaded;

// The GL 3.0 entry point, or the extension's of the same name with "EXT" appended.
template <typename Proc>
void find(Proc& proc, const char* name, bool extension)
{
    GlProcs::find(proc, (extension ? std::string(name) + "EXT" : std::string(name)).c_str());
}

} // namespace

bool FramebufferObjects::available() const
{
    return genFramebuffers && deleteFramebuffers && bindFramebuffer && framebufferTexture2D &&
           checkFramebufferStatus && genRenderbuffers && deleteRenderbuffers && bindRenderbuffer &&
           renderbufferStorage && framebufferRenderbuffer;
}

const FramebufferObjects& FramebufferObjects::load()
{
    loaded = FramebufferObjects{};
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const bool core = version != nullptr && version[0] >= '3' && version[0] <= '9';
    if (!core && !hasGlExtension("GL_EXT_framebuffer_object"))
        return loaded;
    const bool extension = !core;
    find(loaded.genFramebuffers, "glGenFramebuffers", extension);
    find(loaded.deleteFramebuffers, "glDeleteFramebuffers", extension);
    find(loaded.bindFramebuffer, "glBindFramebuffer", extension);
    find(loaded.framebufferTexture2D, "glFramebufferTexture2D", extension);
    find(loaded.checkFramebufferStatus, "glCheckFramebufferStatus", extension);
    find(loaded.genRenderbuffers, "glGenRenderbuffers", extension);
    find(loaded.deleteRenderbuffers, "glDeleteRenderbuffers", extension);
    find(loaded.bindRenderbuffer, "glBindRenderbuffer", extension);
    find(loaded.renderbufferStorage, "glRenderbufferStorage", extension);
    find(loaded.framebufferRenderbuffer, "glFramebufferRenderbuffer", extension);
    return loaded;
}

const FramebufferObjects& FramebufferObjects::current()
{
    return loaded;
}
