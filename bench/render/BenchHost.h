#pragma once

#include "BenchOptions.h"

#include <memory>
#include <string>

// What the system the bench runs on offers it: where its window opens, and whether its progress goes to a
// terminal. One source per system (linux/, windows/): on Linux the display DISPLAY names or a private Xvfb,
// on Windows the desktop.
class BenchHost {
public:
    BenchHost();
    ~BenchHost();
    BenchHost(const BenchHost&) = delete;
    BenchHost& operator=(const BenchHost&) = delete;

    // The one line that refuses an option this system cannot serve (--xvfb on Windows); empty when none was
    // given.
    static std::string unsupported(const BenchOptions& options);
    // Whether --xvfb can give the bench a private virtual display: on Linux only.
    static bool offersPrivateDisplays();
    // True when standard error is a terminal (a console on Windows), where the progress bar is drawn in place.
    static bool progressOnTerminal();

    // Makes ready the display the window opens on; an empty string when it is ready, else why not.
    std::string chooseDisplay(const BenchOptions& options);
    // Where the window opens, for the result file and the reports: "DISPLAY=:1", "private Xvfb :5", ...
    const std::string& display() const { return where; }

private:
    // What the host started for the run and stops after it: a private virtual display on Linux.
    struct Started;

    std::unique_ptr<Started> started;
    std::string where;
};
