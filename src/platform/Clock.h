#pragma once

// The one timer of the game: seconds from the window library's clock.
// Tests freeze it at chosen values; the game never does.
class Clock {
public:
    // Seconds since the window library was initialised (0 before that), or the frozen value.
    static double now();

    // Test seam: from now on now() returns this value until it is changed or released.
    static void freezeAt(double seconds);
    static void advance(double seconds);
    static void release();
    static bool isFrozen();
};
