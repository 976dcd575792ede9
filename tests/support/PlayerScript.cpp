/*
 * Turns a fixed list of timed key changes into the set of keys down in each pass. castleScript()
 * joins holds and taps into one list, and keysPerPass() replays it with one set carried from pass
 * to pass and another for the presses of the current pass.
 */
#include "support/PlayerScript.h"

namespace {

std::vector<KeyChange> tap(int pass, int key)
{
    // Down has to come first: the later change decides what stays held.
    return {{pass, key, true}, {pass, key, false}};
}

std::vector<KeyChange> hold(int from, int to, int key)
{
    return {{from, key, true}, {to, key, false}};
}

} // namespace

std::vector<KeyChange> castleScript()
{
    std::vector<KeyChange> script;
    // Parts may overlap and need no order by pass, since keysPerPass() scans the whole list for
    // each pass.
    for (const auto& part : {hold(5, 60, KeyW), hold(61, 70, KeyA), hold(71, 120, KeyW), tap(80, KeySpace),
                             tap(100, KeyF2), hold(121, 126, KeyD), tap(130, KeySpace), tap(140, KeyR),
                             tap(150, KeyE), hold(160, 170, KeyS), hold(175, 180, KeyLeft), tap(185, KeyF1),
                             tap(190, KeySpace), hold(200, 230, KeyW), tap(235, KeyF2), hold(240, 245, KeyA),
                             tap(250, KeySpace), hold(255, 280, KeyW), tap(285, KeySpace)})
        script.insert(script.end(), part.begin(), part.end());
    return script;
}

std::vector<KeySet> keysPerPass(const std::vector<KeyChange>& script, int passes)
{
    std::vector<KeySet> perPass(static_cast<std::size_t>(passes));
    KeySet held;
    for (int pass = 0; pass < passes; ++pass) {
        KeySet pressed;
        for (const KeyChange& change : script) {
            if (change.pass != pass)
                continue;
            if (change.down)
                pressed.set(change.key, true);
            held.set(change.key, change.down);
        }
        // hold(71, 120, KeyW) is down in passes 71 to 119; tap(80, KeySpace) only in pass 80,
        // through pressed.
        perPass[static_cast<std::size_t>(pass)] = KeySet::fromBits(held.bits() | pressed.bits());
    }
    return perPass;
}
