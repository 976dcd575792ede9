/*
 * Looks for an extension name in a blank-separated list, either the current context's or a given
 * one.
 */
#include "render/GlExtensions.h"

#include "platform/Gl.h"

#include <cstring>

bool hasGlExtension(const char* extensionName)
{
    return extensionListHas(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), extensionName);
}

bool extensionListHas(const char* extensions, const char* extensionName)
{
    if (extensions == nullptr || extensionName == nullptr || *extensionName == '\0' ||
        std::strchr(extensionName, ' ') != nullptr)
        return false;
    const std::size_t length = std::strlen(extensionName);
    for (const char* at = std::strstr(extensions, extensionName); at != nullptr;
         at = std::strstr(at + length, extensionName)) {
        // A hit inside a longer name does not count: GL_EXT_texture is found in GL_EXT_texture3D,
        // but the 3 after it rejects the hit and the search goes on.
        const bool startsToken = at == extensions || at[-1] == ' ';
        const bool endsToken = at[length] == '\0' || at[length] == ' ';
        if (startsToken && endsToken)
            return true;
    }
    return false;
}
