#pragma once

// The Windows clock under Clock::timer(): the performance counter in seconds from the moment the window
// services started (Window::initLibrary), and 0 while they are stopped, as the Linux window library's clock.
class PerformanceCounter {
public:
    static void start();
    static void stop();
    static double seconds();
};
