#pragma once

// Press detection for a key that acts once per press: it fires in the first pass in which the key is
// seen down and is ready again after a pass in which the key is up.
class KeyPress {
public:
    bool pressed(bool down)
    {
        if (!down) {
            ready = true;
            return false;
        }
        if (!ready)
            return false;
        ready = false;
        return true;
    }

private:
    bool ready = true;
};
