#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/Gl.h"
#include "platform/GlProcs.h"

#include <cstdint>
#include <sstream>
#include <string>

namespace {

// True when the space-separated list names the extension; a missing list names none.
bool listed(const char* extensions, const std::string& name)
{
    if (extensions == nullptr)
        return false;
    std::istringstream words(extensions);
    for (std::string word; words >> word;) {
        if (word == name)
            return true;
    }
    return false;
}

// The WGL extensions of the current context, where the driver tells them; empty otherwise.
const char* wglExtensions()
{
    using ExtensionsExt = const char*(WINAPI*)();
    using ExtensionsArb = const char*(WINAPI*)(HDC);
    ExtensionsExt ext = nullptr;
    ExtensionsArb arb = nullptr;
    if (GlProcs::find(ext, "wglGetExtensionsStringEXT"))
        return ext();
    if (GlProcs::find(arb, "wglGetExtensionsStringARB"))
        return arb(wglGetCurrentDC());
    return nullptr;
}

} // namespace

void* GlProcs::lookup(const char* name)
{
    PROC proc = wglGetProcAddress(name);
    const std::intptr_t value = reinterpret_cast<std::intptr_t>(proc);
    // Some drivers answer a failed lookup with 1, 2, 3 or -1 rather than null; and the functions of GL 1.1
    // are plain exports of opengl32.dll, which the WGL lookup does not give.
    if (value >= -1 && value <= 3)
        proc = GetProcAddress(GetModuleHandleA("opengl32.dll"), name);
    return reinterpret_cast<void*>(proc);
}

// The game has always looked for the swap-control extension in the GL extension string; drivers of today
// list it among the WGL extensions instead, so both lists are asked. wglSwapIntervalEXT(0) is called once,
// where either lists it.
void GlProcs::disableSwapInterval()
{
    const char* glExtensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!listed(glExtensions, "WGL_EXT_swap_control") && !listed(wglExtensions(), "WGL_EXT_swap_control"))
        return;
    using SwapInterval = BOOL(WINAPI*)(int);
    SwapInterval swapInterval = nullptr;
    if (find(swapInterval, "wglSwapIntervalEXT"))
        swapInterval(0);
}
