/*
 * Hands the clock to PerformanceCounter, which reads 0 while stopped.
 */
#include "platform/Clock.h"

#include "platform/windows/PerformanceCounter.h"

double Clock::timer()
{
    return PerformanceCounter::seconds();
}
