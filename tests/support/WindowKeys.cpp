/*
 * Sends keys to the display through xdotool and then polls the window until its count of key
 * events shows that they arrived. `held` mirrors the keys that are down on the display, so that
 * loseFocus() and the destructor know which ones to let up. A second window takes the focus away,
 * and giveFocus() hides it before it asks for the focus back. Waits end after EventTimeout at the
 * latest and report a failure as false.
 */
#include "support/WindowKeys.h"

#include "platform/KeyCode.h"
#include "platform/Window.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

constexpr auto EventTimeout = std::chrono::seconds(5);

// The game's keys as xdotool names them.
std::string x11Name(int keyCode)
{
    switch (keyCode) {
    case KeySpace: return "space";
    case KeyEscape: return "Escape";
    case KeyF1: return "F1";
    case KeyF2: return "F2";
    case KeyF3: return "F3";
    case KeyF4: return "F4";
    case KeyUp: return "Up";
    case KeyDown: return "Down";
    case KeyLeft: return "Left";
    case KeyRight: return "Right";
    // Holds only for codes equal to the capital letter's character: 'W' is 87, and 87 - 65 + 97 =
    // 119 is 'w'.
    default: return std::string(1, static_cast<char>(keyCode - 'A' + 'a')); // letters
    }
}

std::string displayName()
{
    const char* display = std::getenv("DISPLAY");
    return display != nullptr ? display : "";
}

} // namespace

WindowKeys::WindowKeys(Window& keyWindow) : window(keyWindow), x11(displayName())
{
    startedFocused = giveFocus();
    window.pollEvents();
    window.readKeys();
}

WindowKeys::~WindowKeys()
{
    for (KeyCode keyCode : KeySet::GameKeys) {
        if (held.down(keyCode))
            send(keyCode, false);
    }
    if (focusThief != nullptr)
        giveFocus();
    window.pollEvents();
}

bool WindowKeys::send(int keyCode, bool down)
{
    // Counted before the key goes out: after 7 events, this waits for the 8th.
    const int wanted = window.keyEvents() + 1;
    if (down)
        x11.keyDown(x11Name(keyCode));
    else
        x11.keyUp(x11Name(keyCode));
    // Noted before the wait and whatever its result, because the display has the key down even if
    // the window never took it in.
    held.set(keyCode, down);
    return waitForKeyEvents(wanted);
}

bool WindowKeys::loseFocus()
{
    if (focusThief == nullptr)
        focusThief = std::make_unique<FocusThief>(displayName());
    if (!focusThief->made())
        return false;
    int releases = 0;
    for (KeyCode keyCode : KeySet::GameKeys)
        releases += held.down(keyCode) ? 1 : 0;
    // One release is expected for each key held: with 7 events so far and two keys down, the wait
    // is for 9.
    const int wanted = window.keyEvents() + releases;
    focusThief->takeFocus();
    const bool taken = waitForKeyEvents(wanted) && !window.focused();
    for (KeyCode keyCode : KeySet::GameKeys) {
        if (held.down(keyCode))
            x11.keyUp(x11Name(keyCode));
    }
    // Emptied even when the focus was not taken, as the loop above has let the keys up and the
    // destructor must not do so again.
    held = KeySet{};
    return taken;
}

bool WindowKeys::giveFocus()
{
    if (focusThief != nullptr)
        focusThief->hide();
    window.focus();
    const auto deadline = std::chrono::steady_clock::now() + EventTimeout;
    while (!window.focused() && std::chrono::steady_clock::now() < deadline) {
        window.pollEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked once more, so that a focus gained in the last poll before the deadline still counts.
    return window.focused();
}

bool WindowKeys::waitForKeyEvents(int events)
{
    const auto deadline = std::chrono::steady_clock::now() + EventTimeout;
    while (window.keyEvents() < events && std::chrono::steady_clock::now() < deadline) {
        window.pollEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return window.keyEvents() >= events;
}
