#pragma once

#include <string>

// Console output of the game: every line ends with a line end and a flush.
class Console {
public:
    static constexpr int FieldWidth = 35;

    // Two pieces, each left-justified in a field of 35 blanks: "* Initializing GLFW: " + "SUCCESS".
    static void status(const std::string& step, const std::string& result);
    // One piece padded to 35, then the rest unpadded: "* Loading Model: " + path.
    static void field(const std::string& label, const std::string& rest);
    static void line(const std::string& text);
    static std::string padded(const std::string& text);
};
