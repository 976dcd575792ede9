/*
 * Drops the program itself from the platform's command line; an empty command line stays empty.
 */
#include "options/ProgramArguments.h"

std::vector<std::string> programArguments(int argc, char** argv)
{
    std::vector<std::string> words = programCommandLine(argc, argv);
    if (!words.empty())
        words.erase(words.begin());
    return words;
}
