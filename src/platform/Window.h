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

    // State of a key by its KeyCode, as of the last pollEvents(). Keys are sticky: a key pressed since the
    // last read reads as down once, even when it was released again before this read, so that a tap shorter
    // than a pass is not lost.
    bool keyDown(int keyCode) const;
    // Every key the game reads, each read once.
    KeySet readKeys() const;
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
    // The library's key callback.
    static void takeKey(GLFWwindow* handle, int libraryKey, int scancode, int action, int mods);

    GLFWwindow* window = nullptr;
    int keyEventCount = 0;
};
