#include "platform/Window.h"

// The read rules of the keys, the same on every system; the system's file feeds takeKey() from its events.

bool Window::keyDown(int keyCode)
{
    if (!isCreated())
        return false;
    const bool pressed = pressedSinceRead.down(keyCode);
    pressedSinceRead.set(keyCode, false);
    return pressed || held.down(keyCode);
}

KeySet Window::readKeys()
{
    KeySet keys;
    for (KeyCode keyCode : KeySet::GameKeys)
        keys.set(keyCode, keyDown(keyCode));
    return keys;
}

void Window::takeKey(int keyCode, bool down)
{
    keyEventCount += 1;
    held.set(keyCode, down);
    if (down)
        pressedSinceRead.set(keyCode, true);
}

void Window::letGoOfHeldKeys()
{
    for (KeyCode keyCode : KeySet::GameKeys) {
        if (held.down(keyCode))
            takeKey(keyCode, false);
    }
}
