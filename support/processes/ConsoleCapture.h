#pragma once

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

// Collects what is written to std::cout while it lives, instead of showing it. Captures nest: the inner
// one takes the writes until it ends.
class ConsoleCapture {
public:
    ConsoleCapture();
    // Also appends everything collected to `target` when it ends, for callers that show the text only
    // when something failed.
    explicit ConsoleCapture(std::string& target);
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    std::string text() const { return buffer.str(); }
    // The text split at line ends, without them.
    std::vector<std::string> lines() const;

private:
    std::ostringstream buffer;
    std::streambuf* previous;
    std::string* target = nullptr;
};
