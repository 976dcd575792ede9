#pragma once

#include "platform/KeySet.h"

#include <map>
#include <vector>

// The soak's player: which keys are down in a pass, as a function of the seconds since the run began.
// Toggle keys are tapped periodically (down for one pass, up for the next, so the game sees each tap
// as one press); movement keys are held for stretches of a repeating cycle.
class ScriptedKeys {
public:
    ScriptedKeys();

    // Works out the keys for the pass starting at `seconds`; call once per pass.
    void advance(double seconds);
    const KeySet& keys() const { return pressed; }

private:
    struct Tap {
        int keyCode;
        double period; // seconds between taps
    };
    struct Hold {
        int keyCode;
        double cycle; // seconds
        double from;  // held while from <= (seconds mod cycle) < to
        double to;
    };

    std::vector<Tap> taps;
    std::vector<Hold> holds;
    std::map<int, double> nextTap;
    KeySet pressed;
};
