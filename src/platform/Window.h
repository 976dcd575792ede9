#pragma once

#include "platform/KeySet.h"

#include <memory>
#include <string>
#include <vector>

// The game window and its OpenGL context. Each system implements it in a file of its own (linux/ on the
// window library, windows/ on Win32 and WGL); nothing of either shows here. Keys are named by KeyCode.
class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Starts the system's window services and sets the clock to 0 (Clock::timer); false when they fail.
    static bool initLibrary();
    // Stops them; the clock reads 0 again.
    static void terminateLibrary();
    // What a player is told when initLibrary() or open() failed: a line that the window could not be
    // opened, and what the system reported about the last failure, in the system's own words where it has
    // them (the window library's error on Linux, the step that failed on Windows).
    static std::vector<std::string> failureLines();

    // Opens a window whose drawing area is width x height, double-buffered RGBA with a depth buffer of at
    // least the asked bits where the driver has them (the deepest it offers otherwise), and makes its
    // context current.
    bool open(int width, int height, int depthBits, bool visible = true);
    void close();
    // True from a successful open() until close(), also after the person asked to close the window.
    bool isCreated() const;
    // True while the window is created and nobody asked to close it.
    bool isOpen() const;

    // Reads a key by its KeyCode, as of the last pollEvents(): true when the key is down or was pressed since
    // the previous read of it, false otherwise, also for a code the game does not use. The read forgets the
    // press, so a tap that began and ended between two reads is down in the next read only, and a key let go
    // before a read is up in it unless it went down again since the previous read. Repeats of a held key are
    // no presses; a window that loses the focus lets go of every key held in it.
    bool keyDown(int keyCode);
    // Every key the game reads, each read once as keyDown() reads it.
    KeySet readKeys();
    // Presses and releases of any key taken in so far, repeats not counted; the releases made when the
    // window loses the focus with keys held count too. Lets a sender of key events wait until they arrived.
    int keyEvents() const { return keyEventCount; }
    void pollEvents();
    void setTitle(const std::string& title);
    void swapBuffers();

    // Whether the window has the keyboard focus, as of the last pollEvents(), and a request to take it.
    bool focused() const;
    void focus();

private:
    // What the system needs to know of the window: its handles and the state of its keys.
    struct Native;

    // A key went down (not a repeat) or up; keys the game does not read (-1) count as events only.
    void takeKey(int keyCode, bool down);
    // The window lost the focus: every game key held goes up, each as an event.
    void letGoOfHeldKeys();

    std::unique_ptr<Native> native;
    KeySet held;             // the game's keys down, as the events tell
    KeySet pressedSinceRead; // the game's keys pressed since their last read
    int keyEventCount = 0;
};
