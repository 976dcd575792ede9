#include "platform/ConsoleWindow.h"

#include "platform/Console.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <iostream>
#include <string>

void ConsoleWindow::keepOpenUntilEnter()
{
    // Windows lists the processes attached to a console: a prompt's console lists the shell too, one made
    // for a program started from Explorer lists that program alone, and none is listed without a console.
    DWORD processes[2];
    if (GetConsoleProcessList(processes, 2) != 1)
        return;
    Console::line("Press Enter to close this window.");
    std::string answer;
    std::getline(std::cin, answer);
}
