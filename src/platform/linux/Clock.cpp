/*
 * Reads the game's clock from GLFW, in seconds since glfwInit().
 */
#include "platform/Clock.h"

#include <GLFW/glfw3.h>

double Clock::timer()
{
    return glfwGetTime();
}
