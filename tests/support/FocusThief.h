#pragma once

#include <string>

struct _XDisplay;

// A plain X window of the test's own that takes the keyboard focus from the window under test, as a message
// box does. It has no GL context, so showing it leaves the test's context current; it lives on a connection
// of its own.
class FocusThief {
public:
    explicit FocusThief(const std::string& display);
    ~FocusThief();
    FocusThief(const FocusThief&) = delete;
    FocusThief& operator=(const FocusThief&) = delete;

    // False when the display could not be reached.
    bool made() const { return display != nullptr; }
    // Shows the window and gives it the focus.
    void takeFocus();
    void hide();

private:
    _XDisplay* display = nullptr;
    unsigned long window = 0;
};
