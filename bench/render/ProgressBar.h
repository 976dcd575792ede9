#pragma once

#include <chrono>
#include <iosfwd>
#include <string>

// Progress of the whole run on standard error: a bar redrawn in place on a terminal, otherwise one line
// per step, so that logs stay readable.
class ProgressBar {
public:
    ProgressBar(std::ostream& out, bool interactive);

    void start(long totalUnits);
    // Names what is being done now.
    void step(const std::string& text);
    void advance(long units = 1);
    // Clears the bar (on a terminal) and writes a closing line.
    void finish(const std::string& text);

    // The bar as it is drawn: "[#####.....]  50%  text", `width` characters between the brackets.
    static std::string render(long done, long total, int width, const std::string& text);

private:
    void draw(bool force);

    std::ostream& out;
    bool interactive;
    long total = 0;
    long done = 0;
    std::string current;
    std::chrono::steady_clock::time_point lastDraw;
};
