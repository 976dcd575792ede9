#pragma once

#include <string>
#include <vector>

// The arguments a program was started with, after its name, in UTF-8. On Linux they are main's argv as they
// came. On Windows main's argv holds them in the system's ANSI code page, which has no letter for many a
// folder's name (Greek, say, where it is Windows-1252), so they are read from the wide command line instead.
std::vector<std::string> programArguments(int argc, char** argv);
