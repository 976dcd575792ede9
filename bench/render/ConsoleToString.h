#pragma once

#include <iostream>
#include <sstream>
#include <string>

// Sends what the game writes to std::cout into a string while it lives, so that the bench's own output
// stays readable; the caller shows it when something failed.
class ConsoleToString {
public:
    explicit ConsoleToString(std::string& target) : target(target), previous(std::cout.rdbuf(buffer.rdbuf())) {}
    ~ConsoleToString()
    {
        std::cout.rdbuf(previous);
        target += buffer.str();
    }
    ConsoleToString(const ConsoleToString&) = delete;
    ConsoleToString& operator=(const ConsoleToString&) = delete;

private:
    std::string& target;
    std::ostringstream buffer;
    std::streambuf* previous;
};
