#pragma once

#include <string>
#include <sys/types.h>

// A private X server (Xvfb) for drawing without a screen; stopped, by its own process id, with the object.
class VirtualDisplay {
public:
    // Starts Xvfb with a screen of at least width x height pixels; it picks a free display number.
    VirtualDisplay(int width, int height);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool started() const { return !name.empty(); }
    // ":N", or empty when the server did not start.
    const std::string& display() const { return name; }
    // Why it did not start.
    const std::string& error() const { return failure; }

private:
    pid_t server = -1;
    std::string name;
    std::string failure;
};
