#pragma once

#include <string>

// What the hand-written SVG charts share: escaped text, coordinates, and axes in steps of 1, 2 or 5.
struct Svg {
    static constexpr int AxisSteps = 5; // at most, between 0 and the axis's top

    // Text with &, <, > and quotes escaped for XML.
    static std::string escape(const std::string& text);
    // A coordinate or length of the picture, with one decimal.
    static std::string coordinate(double value);
    // The step of 1, 2 or 5 times a power of ten that covers `value` in at most AxisSteps steps; 0.2 for nothing.
    static double niceStep(double value);
    // The axis top: the first multiple of niceStep at or above `value`.
    static double niceCeiling(double value);
    // What a run of text measures in a sans-serif font, on the generous side: 0.62 of the font size per
    // character (0.68 bold), more than the average glyph of the usual sans-serif fonts, so that text laid
    // out by this estimate ends before the estimate does. SVG has no layout of its own to ask.
    static double textWidth(const std::string& text, double fontSize, bool bold = false);
    // The text, cut short with an ellipsis where it would be wider than `width`.
    static std::string fit(const std::string& text, double width, double fontSize, bool bold = false);
};
