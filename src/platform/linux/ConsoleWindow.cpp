#include "platform/ConsoleWindow.h"

// A terminal on Linux belongs to the shell or the desktop that opened it and stays when the game ends.
void ConsoleWindow::keepOpenUntilEnter() {}
