/*
 * Swaps the stream buffer of std::cout for its own on construction and puts the old one back on
 * destruction, so nested captures must end in reverse order.
 */
#include "processes/ConsoleCapture.h"

#include <iostream>

ConsoleCapture::ConsoleCapture() : previous(std::cout.rdbuf(buffer.rdbuf())) {}

ConsoleCapture::ConsoleCapture(std::string& target) : ConsoleCapture()
{
    this->target = &target;
}

ConsoleCapture::~ConsoleCapture()
{
    // Restored before the buffer goes away, so that std::cout never points at a destroyed one.
    std::cout.rdbuf(previous);
    if (target != nullptr)
        *target += buffer.str();
}

std::vector<std::string> ConsoleCapture::lines() const
{
    std::vector<std::string> result;
    std::istringstream in(buffer.str());
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}
