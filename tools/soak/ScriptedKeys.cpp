#include "ScriptedKeys.h"

#include <cmath>

ScriptedKeys::ScriptedKeys()
    : taps{{KeyF2, 5.0}, {KeyF1, 7.0}, {KeyF3, 11.0}, {KeyF4, 13.0}, {KeyE, 3.0}},
      // Forward and back along the same stretch, turning and moving the camera in between.
      holds{{KeyW, 8.0, 0.0, 1.0}, {KeyS, 8.0, 4.0, 5.0},   {KeyA, 6.0, 1.0, 1.5},
            {KeyD, 6.0, 4.0, 4.5}, {KeyLeft, 9.0, 2.0, 3.0}, {KeyU, 10.0, 0.0, 0.5}, {KeyJ, 10.0, 5.0, 5.5}}
{
    for (const Tap& tap : taps)
        nextTap[tap.keyCode] = tap.period;
}

void ScriptedKeys::advance(double seconds)
{
    KeySet now;
    for (const Tap& tap : taps) {
        // A key down in the last pass is let up first, so that the next tap counts as a new press.
        if (!pressed.down(tap.keyCode) && seconds >= nextTap[tap.keyCode]) {
            now.set(tap.keyCode, true);
            nextTap[tap.keyCode] = seconds + tap.period;
        }
    }
    for (const Hold& hold : holds) {
        const double phase = std::fmod(seconds, hold.cycle);
        if (phase >= hold.from && phase < hold.to)
            now.set(hold.keyCode, true);
    }
    pressed = now;
}
