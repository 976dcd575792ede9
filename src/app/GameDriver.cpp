/*
 * Builds one pass's input, pumping pending window events before reading keys.
 */
#include "app/GameDriver.h"

#include "platform/Window.h"

PassInput readWindowInput(Window& window)
{
    window.pollEvents();
    PassInput input;
    input.keys = window.readKeys();
    input.windowOpen = window.isOpen();
    return input;
}
