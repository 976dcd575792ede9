#pragma once

#include "platform/KeySet.h"
#include "support/FocusThief.h"
#include "support/X11Tools.h"

#include <memory>

class Window;

// Real key events for a window of the test process, as a person's keyboard makes them: sent to the
// window's X display through XTest and waited for until the window has taken each in, so that every event
// lands between the two reads it was meant for. The window keeps the focus unless loseFocus() moves it.
class WindowKeys {
public:
    // Gives the window the focus and reads its keys once, so that no press made before counts.
    explicit WindowKeys(Window& window);
    // Lets up every key still held and gives the focus back to the window.
    ~WindowKeys();
    WindowKeys(const WindowKeys&) = delete;
    WindowKeys& operator=(const WindowKeys&) = delete;

    // False when the window did not get the focus in time at the start.
    bool ready() const { return startedFocused; }
    // A key (KeyCode) going down or up; false when the window did not take it in within seconds.
    bool send(int keyCode, bool down);
    // Another window takes the focus, as a message box does; the window library lets go of the keys held in
    // this one. Waits until it has; the keys then go up on the display too, where the other window gets them.
    bool loseFocus();

private:
    bool giveFocus();
    // Polls the window's events until it has taken in `events` key events in all.
    bool waitForKeyEvents(int events);

    Window& window;
    X11Tools x11;
    std::unique_ptr<FocusThief> focusThief; // made on the first loseFocus()
    KeySet held;
    bool startedFocused = false;
};
