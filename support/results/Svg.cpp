/*
 * Helpers for building SVG charts as text: escaping, number formatting, axis scaling and width
 * estimates. The axis top is built on the axis step, and shortening a label relies on the width
 * estimate, which counts UTF-8 characters rather than bytes.
 */
#include "results/Svg.h"

#include <cmath>
#include <cstdio>

namespace {

std::size_t characters(const std::string& text)
{
    std::size_t count = 0;
    for (char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0; // UTF-8 continuation bytes add none
    return count;
}

} // namespace

std::string Svg::escape(const std::string& text)
{
    std::string out;
    // One pass over the input, so the & of an entity just written is not escaped again.
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c; break;
        }
    }
    return out;
}

std::string Svg::coordinate(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

double Svg::niceStep(double value)
{
    // Written as a negation so that NaN lands here along with zero and negative values.
    if (!(value > 0.0))
        return 1.0 / AxisSteps;
    const double least = value / AxisSteps;
    const double power = std::pow(10.0, std::floor(std::log10(least)));
    // For 7.3 the least step is 1.46 and the power 1, so 2 is chosen; for 30 the least is 6, above
    // 5, and the step becomes 10. The small tolerance keeps rounding error from skipping a step
    // that fits exactly.
    for (double factor : {1.0, 2.0, 5.0})
        if (factor * power >= least * (1.0 - 1e-9))
            return factor * power;
    return 10.0 * power;
}

double Svg::niceCeiling(double value)
{
    const double step = niceStep(value);
    // 7.3 with step 2 gives 8. The subtraction keeps a value already on a step from being lifted
    // to the next.
    return value > 0.0 ? std::ceil(value / step - 1e-9) * step : step * AxisSteps;
}

double Svg::textWidth(const std::string& text, double fontSize, bool bold)
{
    return static_cast<double>(characters(text)) * fontSize * (bold ? 0.68 : 0.62);
}

std::string Svg::fit(const std::string& text, double width, double fontSize, bool bold)
{
    if (textWidth(text, fontSize, bold) <= width)
        return text;
    std::string cut = text;
    // The ellipsis is measured with the text; when nothing else fits, it is returned alone.
    while (!cut.empty() && textWidth(cut + "\u2026", fontSize, bold) > width) {
        cut.pop_back();
        while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80)
            cut.pop_back();
        if (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0xC0)
            cut.pop_back(); // the lead byte of the character just cut
    }
    return cut + "\u2026";
}
