#include "BenchHost.h"

#include <windows.h>

// Nothing is started on Windows: the window opens on the desktop.
struct BenchHost::Started {};

BenchHost::BenchHost() : started(std::make_unique<Started>()) {}

BenchHost::~BenchHost() = default;

std::string BenchHost::unsupported(const BenchOptions& options)
{
    if (options.ownDisplay)
        return "--xvfb starts a private X display, which only the Linux build has; on Windows the bench draws in "
               "a window of its own on the desktop";
    return "";
}

bool BenchHost::offersPrivateDisplays()
{
    return false;
}

// Only a console takes the bar's carriage returns; a file, a pipe and the NUL device get lines.
bool BenchHost::progressOnTerminal()
{
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

// The bench reads no window messages while it draws (its frames are read back from the back buffer, never
// shown), so after five seconds Windows would take the window for a hung one and put a ghost of it in its
// place; the process asks for none.
std::string BenchHost::chooseDisplay(const BenchOptions&)
{
    DisableProcessWindowsGhosting();
    where = "the system's desktop";
    return "";
}
