#pragma once

#include "platform/KeySet.h"

#include <string>

struct GLFWwindow;

// The game window and its OpenGL context, on top of the window library.
// Keys are named by KeyCode; the mapping onto the library's own key numbers lives in Window.cpp.
class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    static bool initLibrary();
    static void terminateLibrary();

    // Opens a window with a depth buffer of at least the asked bits where the driver has them
    // (the library picks the closest it offers) and makes its context current.
    bool open(int width, int height, int depthBits, bool visible = true);
    void close();
    bool isOpen() const;

    // Reads a key by its KeyCode, as of the last pollEvents(): true when the key is down or was pressed since
    // the previous read of it, false otherwise, also for a code the game does not use. The read forgets the
    // press, so a tap that began and ended between two reads is down in the next read only, and a key let go
    // before a read is up in it unless it went down again since the previous read.
    bool keyDown(int keyCode);
    // Every key the game reads, each read once as keyDown() reads it.
    KeySet readKeys();
    // Presses and releases of any key taken in so far, repeats not counted; a release the window library
    // makes up when the window loses the focus with a key held counts too. Lets a sender of key events wait
    // until they arrived.
    int keyEvents() const { return keyEventCount; }
    void pollEvents();
    void setTitle(const std::string& title);
    void swapBuffers();
    GLFWwindow* handle() const { return window; }

    // The library's key number for a KeyCode, or -1 for a code the game does not use.
    static int libraryKey(int keyCode);

private:
    // The library's key callback: marks presses, so that a read between two polls sees a tap.
    static void takeKey(GLFWwindow* handle, int libraryKey, int scancode, int action, int mods);

    GLFWwindow* window = nullptr;
    KeySet pressedSinceRead; // the game's keys pressed since their last read
    int keyEventCount = 0;
};
