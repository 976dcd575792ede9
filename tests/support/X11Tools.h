#pragma once

#include <chrono>
#include <string>
#include <vector>

// Windows and keys of an X display, through xwininfo and xdotool.
class X11Tools {
public:
    struct WindowInfo {
        std::string id; // "0x..."
        std::string name;
    };

    explicit X11Tools(std::string display) : display(std::move(display)) {}

    std::vector<WindowInfo> windows() const;
    // First top-level window whose name starts with the prefix; empty id when there is none.
    WindowInfo findWindow(const std::string& namePrefix) const;
    // Waits for such a window to appear.
    WindowInfo waitForWindow(const std::string& namePrefix, std::chrono::milliseconds timeout) const;
    std::string windowName(const std::string& id) const;
    void focus(const std::string& id) const;
    // Key names as xdotool knows them: "F1", "w", "space", "Escape", "Return", "Up".
    void keyDown(const std::string& key) const;
    void keyUp(const std::string& key) const;
    void tap(const std::string& key, std::chrono::milliseconds hold) const;
    // Presses and releases a key with nothing in between: far shorter than a pass of the game.
    void quickTap(const std::string& key) const;
    // The whole screen as 8-bit RGB rows, top first, read through xwd; empty on failure.
    struct ScreenImage {
        int width = 0;
        int height = 0;
        std::vector<unsigned char> rgb;
        // Colour at (x, y) from the top left, as 0xRRGGBB.
        unsigned pixel(int x, int y) const;
    };
    ScreenImage captureScreen() const;
    // Focuses the dialog window with this title and presses Return; false when none appeared in time.
    bool dismissDialog(const std::string& title, std::chrono::milliseconds timeout) const;

private:
    std::string xdotool(const std::vector<std::string>& args) const;
    std::string display;
};
