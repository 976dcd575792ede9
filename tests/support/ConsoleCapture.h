/*
 * Swaps the stream buffer of std::cout for its own on construction and puts the old one back on
 * destruction, so nested captures must end in reverse order.
 */
#pragma once

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

// Collects what the game writes to std::cout while it lives.
class ConsoleCapture {
public:
    ConsoleCapture() : previous(std::cout.rdbuf(buffer.rdbuf())) {}
    ~ConsoleCapture() { std::cout.rdbuf(previous); }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    std::string text() const { return buffer.str(); }
    std::vector<std::string> lines() const
    {
        std::vector<std::string> result;
        std::istringstream in(buffer.str());
        for (std::string line; std::getline(in, line);)
            result.push_back(line);
        return result;
    }

private:
    // Must stay declared before `previous`, whose initialiser already hands this buffer to
    // std::cout.
    std::ostringstream buffer;
    std::streambuf* previous;
};
