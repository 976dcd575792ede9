/*
 * Asks the current GL context for its vendor, renderer and version strings and builds the facts
 * from them.
 */
#include "results/CurrentRenderer.h"

#include "platform/Gl.h"

#include <string>

namespace {

std::string glString(GLenum name)
{
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text != nullptr ? text : "unknown";
}

} // namespace

RendererFacts CurrentRenderer::facts()
{
    return RendererFacts::of(glString(GL_VENDOR), glString(GL_RENDERER), glString(GL_VERSION));
}
