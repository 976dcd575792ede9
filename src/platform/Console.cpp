/*
 * Writes lines to standard output, padding labels with blanks so that what follows lines up.
 */
#include "platform/Console.h"

#include <iomanip>
#include <iostream>

void Console::status(const std::string& step, const std::string& result)
{
    std::cout << padded(step) << padded(result) << std::endl;
}

void Console::field(const std::string& label, const std::string& rest)
{
    std::cout << padded(label) << rest << std::endl;
}

void Console::line(const std::string& text)
{
    std::cout << text << std::endl;
}

std::string Console::padded(const std::string& text)
{
    // Longer text is returned uncut; the check also keeps the subtraction below from wrapping.
    if (text.size() >= FieldWidth)
        return text;
    return text + std::string(FieldWidth - text.size(), ' ');
}
