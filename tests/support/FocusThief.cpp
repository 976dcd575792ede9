#include "support/FocusThief.h"

#include <X11/Xlib.h>

FocusThief::FocusThief(const std::string& displayName) : display(XOpenDisplay(displayName.c_str()))
{
    if (display == nullptr)
        return;
    window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 64, 64, 0, 0, 0);
    XStoreName(display, window, "focus-thief");
}

FocusThief::~FocusThief()
{
    if (display == nullptr)
        return;
    XDestroyWindow(display, window);
    XCloseDisplay(display);
}

void FocusThief::takeFocus()
{
    if (display == nullptr)
        return;
    // Without a window manager the server maps at once; the focus can go to the window once it is viewable.
    XMapRaised(display, window);
    XSync(display, False);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
}

void FocusThief::hide()
{
    if (display == nullptr)
        return;
    XUnmapWindow(display, window);
    XSync(display, False);
}
