/*
 * Decides from the current context's strings whether timer queries are offered, and looks up the
 * entry points only then.
 */
#include "timing/TimerQueryProcs.h"

#include "render/GlExtensions.h"

#include <cstdio>

TimerQueryProcs TimerQueryProcs::load()
{
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!offered(version != nullptr ? version : "", extensions))
        return TimerQueryProcs{};
    return GlProcTable::lookup<TimerQueryProcs>();
}

// GL_VERSION starts "major.minor", then anything ("4.5 (Compatibility Profile) Mesa 22.3.6").
bool TimerQueryProcs::offered(const std::string& version, const char* extensions)
{
    int major = 0;
    int minor = 0;
    const bool numbered = std::sscanf(version.c_str(), "%d.%d", &major, &minor) == 2;
    // Version 3.2 needs the extension, 3.3 and 4.0 do not; a string that does not start with two
    // numbers depends on the extension too.
    const bool core = numbered && (major > 3 || (major == 3 && minor >= 3));
    return core || extensionListHas(extensions, "GL_ARB_timer_query");
}
