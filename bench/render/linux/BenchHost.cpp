/*
 * Settles which X display the bench draws on before a window is opened. A private server belongs
 * to the host object and stops with it, so the host must outlive the window.
 */
#include "BenchHost.h"

#include "platform/Window.h"
#include "processes/VirtualDisplay.h"

#include <cstdlib>
#include <unistd.h>

struct BenchHost::Started {
    std::unique_ptr<VirtualDisplay> display;
};

BenchHost::BenchHost() : started(std::make_unique<Started>()) {}

BenchHost::~BenchHost() = default;

std::string BenchHost::unsupported(const BenchOptions&)
{
    return "";
}

bool BenchHost::offersPrivateDisplays()
{
    return true;
}

bool BenchHost::progressOnTerminal()
{
    return isatty(STDERR_FILENO) != 0;
}

// A private virtual display when asked for, when there is no display, or when the given one cannot be opened.
std::string BenchHost::chooseDisplay(const BenchOptions& options)
{
    const char* current = std::getenv("DISPLAY");
    bool ownDisplay = options.ownDisplay || current == nullptr || *current == '\0';
    if (!ownDisplay) {
        // Whether a given display can be opened is learnt by trying; the library is shut down
        // again either way, so nothing stays tied to a DISPLAY that may be replaced below.
        ownDisplay = !Window::initLibrary();
        Window::terminateLibrary();
    }
    if (!ownDisplay) {
        where = std::string("DISPLAY=") + current;
        return "";
    }
    auto display = std::make_unique<VirtualDisplay>(options.width, options.height);
    if (!display->started())
        return "no X display and no virtual one: " + display->error();
    // The 1 overwrites a DISPLAY that is set but empty or could not be opened.
    setenv("DISPLAY", display->display().c_str(), 1);
    where = "private Xvfb " + display->display();
    started->display = std::move(display);
    return "";
}
