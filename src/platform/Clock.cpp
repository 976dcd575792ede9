#include "platform/Clock.h"

#include <GLFW/glfw3.h>

namespace {
bool frozen = false;
double frozenSeconds = 0.0;
}

double Clock::now()
{
    return frozen ? frozenSeconds : glfwGetTime();
}

double Clock::timer()
{
    return glfwGetTime();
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
