#pragma once

#include "processes/Subprocess.h"

#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

// A private X server (Xvfb) for drawing without a screen. It picks a free display number itself and is
// stopped with SIGTERM, and waited for, when the object ends, so that it removes its own socket and lock
// files. Should the process that owns it die first, the server gets SIGTERM from the system: create the
// object on a thread that lives as long as the object.
class VirtualDisplay {
public:
    static constexpr int DefaultWidth = 1280;
    static constexpr int DefaultHeight = 1024;

    // Starts Xvfb with a 24-bit screen of at least the given size in pixels, and no smaller than the
    // default, and the server's further options (such as {"-extension", "GLX"}: a display without GL);
    // started() and error() tell how it went.
    explicit VirtualDisplay(int width = DefaultWidth, int height = DefaultHeight,
                            const std::vector<std::string>& serverOptions = {});
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool started() const { return !name.empty(); }
    // ":N", or empty when the server did not start.
    const std::string& display() const { return name; }
    // Why it did not start, in one line.
    const std::string& error() const { return failure; }
    // The server's process id; -1 when it did not start.
    pid_t pid() const;
    // Environment entry that points a child at this display.
    std::vector<std::string> environment() const { return {"DISPLAY=" + name}; }

    // Stops the server now; the object ends the same way.
    void stop();

    // Where an X server keeps the lock file and the socket of display ":N".
    static std::string lockFile(const std::string& display);
    static std::string socketFile(const std::string& display);

private:
    void removeLeftovers(pid_t serverPid) const;

    std::unique_ptr<Subprocess> server;
    std::string name;
    std::string failure;
};
