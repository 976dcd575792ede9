#include "platform/Clock.h"

// The frozen clock of the tools and tests; timer() itself is the system's (linux/, windows/).

namespace {
bool frozen = false;
double frozenSeconds = 0.0;
}

double Clock::now()
{
    return frozen ? frozenSeconds : timer();
}

void Clock::freezeAt(double seconds)
{
    frozen = true;
    frozenSeconds = seconds;
}

void Clock::advance(double seconds)
{
    frozenSeconds += seconds;
}

void Clock::release()
{
    frozen = false;
}

bool Clock::isFrozen()
{
    return frozen;
}
