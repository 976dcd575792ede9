#pragma once

#include <string>
#include <vector>

// The command line a program was started with, in UTF-8. On Linux it is main's argv as it came. On Windows
// main's argv holds it in the system's ANSI code page, which has no letter for many a folder's name (Greek,
// say, where it is Windows-1252), so it is read from the wide command line instead.

// The program as it was started, then its arguments.
std::vector<std::string> programCommandLine(int argc, char** argv);
// The arguments after the program.
std::vector<std::string> programArguments(int argc, char** argv);
