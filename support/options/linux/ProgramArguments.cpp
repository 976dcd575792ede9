/*
 * Copies argv byte for byte, the program's own name included.
 */
#include "options/ProgramArguments.h"

std::vector<std::string> programCommandLine(int argc, char** argv)
{
    return std::vector<std::string>(argv, argv + argc);
}
