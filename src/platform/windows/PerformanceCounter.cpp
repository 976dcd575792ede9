/*
 * Turns the Windows performance counter into seconds: start() stores the tick rate and the origin
 * that seconds() measures from, and a later start() counts from 0 again.
 */
#include "platform/windows/PerformanceCounter.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {
bool running = false;
LARGE_INTEGER origin;
LARGE_INTEGER frequency;
}

void PerformanceCounter::start()
{
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&origin);
    running = true;
}

void PerformanceCounter::stop()
{
    running = false;
}

double PerformanceCounter::seconds()
{
    if (!running)
        return 0.0;
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    // Whole seconds and the rest apart, so that a long-running counter keeps its fraction exact.
    const long long ticks = now.QuadPart - origin.QuadPart;
    // At 10,000,000 ticks a second, 25,000,000 ticks give whole 2 and rest 5,000,000, so 2.5.
    const long long whole = ticks / frequency.QuadPart;
    const long long rest = ticks % frequency.QuadPart;
    return static_cast<double>(whole) + static_cast<double>(rest) / static_cast<double>(frequency.QuadPart);
}
