#pragma once

// The one timer of the game: seconds from the system's clock (the window library's on Linux, the performance
// counter on Windows).
// Tools and tests freeze it at chosen values (a pass of a demo reads one value throughout); the game never does.
class Clock {
public:
    // Seconds since the window library was initialised (0 before that), or the frozen value.
    static double now();
    // The window library's clock itself, frozen or not.
    static double timer();

    // Test seam: from now on now() returns this value until it is changed or released.
    static void freezeAt(double seconds);
    static void advance(double seconds);
    static void release();
    static bool isFrozen();
};
