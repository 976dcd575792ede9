/*
 * Resolves GL functions through GLFW; both calls need a current context.
 */
#include "platform/GlProcs.h"

#include <GLFW/glfw3.h>

void* GlProcs::lookup(const char* name)
{
    return reinterpret_cast<void*>(glfwGetProcAddress(name));
}

void GlProcs::disableSwapInterval()
{
    glfwSwapInterval(0);
}
