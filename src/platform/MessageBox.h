#pragma once

#include <string>

// A modal dialog with a title, a UTF-8 text and one OK button; returns once it is dismissed.
class MessageBox {
public:
    // False when no dialog could be shown (no display); the text is then written to the console.
    static bool show(const std::string& title, const std::string& text);
};
