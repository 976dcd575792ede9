#pragma once

#include "processes/VirtualDisplay.h"
#include "support/WinePrefix.h"

#include <memory>
#include <string>

// One virtual display and one Wine prefix for the whole test program: making a prefix takes seconds, so
// the tests of one program share it (and a display, which Wine's desktop process holds on to).
class WineSession {
public:
    // Made on first use; throws when Wine is missing or the prefix cannot be made.
    static WineSession& get();
    static void end();

    const VirtualDisplay& display() const { return screen; }
    const WinePrefix& prefix() const { return *wine; }

private:
    WineSession();

    VirtualDisplay screen;
    std::unique_ptr<WinePrefix> wine;
};

// Where the Windows build put the game, the demo tool and the unit tests (a folder of this build).
std::string windowsStageBin();
std::string windowsZip();
std::string windowsUnitTests();
// A Windows program's console lines as the Linux build writes them: the same, but '/' for '\'.
std::vector<std::string> withLinuxSeparators(std::vector<std::string> lines);
// The shipped demo.
std::string shippedDemo();
