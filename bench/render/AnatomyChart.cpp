/*
 * Turns measured anatomies into one SVG string. A single list of part names and colours is built
 * first from all the anatomies and feeds both the bar segments and the legend, so a part looks the
 * same in each bar. The time scale and the page height are worked out next, because the opening
 * svg element already states the height; grid, bars and legend then follow from top to bottom. The
 * wrapping of the legend is computed twice, once for its height and once to draw it, and the two
 * must stay in step.
 */
#include "AnatomyChart.h"

#include "results/Svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

constexpr double Width = 960.0;
constexpr double Margin = 20.0;
constexpr double BarLeft = 260.0;  // the workload names stand left of it
constexpr double BarRight = Width - Margin;
constexpr double Top = 84.0;
constexpr double BarHeight = 24.0;
constexpr double BarGap = 14.0;
constexpr double AxisSpace = 34.0;
constexpr double LegendRow = 20.0;
constexpr double CharWidth = 6.6; // of the 11-pixel sans-serif text, a little wide, so that text never overruns
constexpr double SwatchWidth = 14.0;
const char* const RestName = "the rest of the frame";

// Pool reflections in blues, the rest in a fixed order of distinct colours.
const char* colourOf(const std::string& part, int otherIndex)
{
    // The modulo in the return below must match the number of colours here, twelve; a thirteenth
    // part that is not a reflection gets the first colour again.
    static const char* const others[] = {"#7f7f7f", "#17becf", "#8c564b", "#d62728", "#bcbd22", "#e377c2",
                                         "#2ca02c", "#ff7f0e", "#9467bd", "#393b79", "#637939", "#843c39"};
    if (part.find("reflection") != std::string::npos) {
        static const char* const blues[] = {"#08519c", "#3182bd", "#6baed6", "#9ecae1", "#c6dbef"};
        // The first digit from 1 to 9 picks the blue: "pool 1 reflection" gives '1' - '1' = 0, the
        // darkest. A name without such a digit also takes the darkest, and from pool 6 to pool 9
        // the clamp keeps the lightest.
        const std::size_t digit = part.find_first_of("123456789");
        const int pool = digit == std::string::npos ? 0 : part[digit] - '1';
        return blues[std::clamp(pool, 0, 4)];
    }
    return others[otherIndex % 12];
}

std::string num(double value)
{
    return Svg::coordinate(value);
}

std::string milliseconds(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f ms", value);
    return text;
}

// Every part of every anatomy once, in the order they first come, with its colour.
std::vector<std::pair<std::string, std::string>> partColours(const std::vector<Anatomy>& anatomies)
{
    // A vector of pairs rather than a map, because the order of first appearance is also the order
    // of the legend.
    std::vector<std::pair<std::string, std::string>> parts;
    int others = 0;
    for (const Anatomy& anatomy : anatomies)
        for (const Anatomy::Row& row : anatomy.parts) {
            // The first appearance fixes the colour; later anatomies with the same part name reuse
            // it.
            const bool known = std::any_of(parts.begin(), parts.end(), [&](const auto& p) { return p.first == row.part; });
            if (known)
                continue;
            const bool reflection = row.part.find("reflection") != std::string::npos;
            // Reflections neither read nor advance the counter, so the number of pools does not
            // shift the colours of the other parts.
            parts.emplace_back(row.part, colourOf(row.part, reflection ? 0 : others));
            others += reflection ? 0 : 1;
        }
    // Added last and without a condition, so the list has an entry even when there are no
    // anatomies, and the rest closes the legend as it closes each bar.
    parts.emplace_back(RestName, "#d9d9d9");
    return parts;
}

std::string colourFor(const std::vector<std::pair<std::string, std::string>>& parts, const std::string& part)
{
    // Linear search by exact name. The black fallback is for a name missing from the list; svg()
    // looks up only names that partColours() has collected from the same anatomies, or RestName.
    for (const auto& [name, colour] : parts)
        if (name == part)
            return colour;
    return "#000000";
}

std::string workloadLabel(const Anatomy& anatomy)
{
    return anatomy.workload + (anatomy.savings ? ", with savings" : ", without savings");
}

} // namespace

double AnatomyChart::legendHeight(const std::vector<std::string>& names)
{
    // Walks through the names just as the legend loop in svg() does. Item width, margins and wrap
    // condition must be changed in both places, or the page height no longer fits the rows drawn.
    double x = Margin;
    int rows = names.empty() ? 0 : 1;
    for (const std::string& name : names) {
        // Swatch, gap, estimated text and the space to the next item: "floor" takes 14 + 6 + 5 *
        // 6.6 + 16 = 69 pixels. size() counts bytes, so a character of several bytes counts as
        // several.
        const double item = SwatchWidth + 6.0 + CharWidth * static_cast<double>(name.size()) + 16.0;
        // The second condition keeps an item wider than the whole row from wrapping away from a
        // row that is still empty, which would count a blank row.
        if (x + item > Width - Margin && x > Margin) {
            rows += 1;
            x = Margin;
        }
        x += item;
    }
    return rows * LegendRow;
}

std::string AnatomyChart::svg(const std::vector<Anatomy>& anatomies, const std::string& machine,
                              const std::string& settings)
{
    const auto parts = partColours(anatomies);
    std::vector<std::string> names;
    for (const auto& part : parts)
        names.push_back(part.first);
    // The scale must hold the stacked parts as well as the whole frame, since the parts timed one
    // by one need not add up to it. The time of the pass as played widens the scale too, though no
    // mark is drawn for it.
    double longest = 0.0;
    for (const Anatomy& anatomy : anatomies)
        longest = std::max({longest, anatomy.wholeMilliseconds, anatomy.sumOfParts() + anatomy.restMilliseconds,
                            anatomy.passMilliseconds});
    const double top = Svg::niceCeiling(longest);
    const double step = Svg::niceStep(longest);
    // Maps milliseconds to pixels. With a top of 20 ms, 5 ms lands at 260 + 680 * 0.25 = 430. The
    // clamp holds marks beyond the scale at the right edge and negative times at the left one.
    auto x = [top](double ms) { return BarLeft + (BarRight - BarLeft) * std::clamp(ms, 0.0, top) / top; };

    // Each anatomy takes 24 + 14 = 38 pixels, so two of them end at 84 + 76 = 160 and the legend
    // starts at 160 + 34 + 12 = 206.
    const double barsBottom = Top + (BarHeight + BarGap) * static_cast<double>(anatomies.size());
    const double legendTop = barsBottom + AxisSpace + 12.0;
    const double height = legendTop + legendHeight(names) + Margin;
    std::ostringstream svg;
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << num(Width) << "\" height=\"" << num(height)
        << "\" viewBox=\"0 0 " << num(Width) << " " << num(height) << "\" font-family=\"sans-serif\">\n";
    svg << "<style>.title{font-size:18px;font-weight:bold}.note{font-size:11px;fill:#555}.tick{font-size:11px}"
           ".grid{stroke:#ddd;stroke-width:1}.whole{stroke:#000;stroke-width:2}"
           ".limit{stroke:#000;stroke-width:2;stroke-dasharray:3 2}</style>\n";
    svg << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    svg << "<text x=\"" << num(Margin) << "\" y=\"26\" class=\"title\">Dunmor: what each part of a frame costs</text>\n";
    svg << "<text x=\"" << num(Margin) << "\" y=\"44\" class=\"note\">" << Svg::escape(machine) << "</text>\n";
    svg << "<text x=\"" << num(Margin) << "\" y=\"60\" class=\"note\">" << Svg::escape(settings)
        << "; solid mark: the whole frame, dashed: every visible pixel shaded once</text>\n";

    // The small tolerance keeps the last grid line when the product rounds to just above the top,
    // as 3 * 0.1 does against 0.3. Multiplying by the index avoids adding up rounding errors.
    for (int i = 0; static_cast<double>(i) * step <= top + 1e-9; ++i) {
        const double ms = static_cast<double>(i) * step;
        svg << "<line x1=\"" << num(x(ms)) << "\" y1=\"" << num(Top - 6) << "\" x2=\"" << num(x(ms)) << "\" y2=\""
            << num(barsBottom) << "\" class=\"grid\"/>\n";
        svg << "<text x=\"" << num(x(ms)) << "\" y=\"" << num(barsBottom + 16) << "\" class=\"tick\" "
            << "text-anchor=\"middle\">" << num(ms) << "</text>\n";
    }
    svg << "<text x=\"" << num((BarLeft + BarRight) / 2) << "\" y=\"" << num(barsBottom + 30) << "\" class=\"tick\" "
        << "text-anchor=\"middle\">ms per frame</text>\n";

    for (std::size_t a = 0; a < anatomies.size(); ++a) {
        const Anatomy& anatomy = anatomies[a];
        // An anatomy keeps its row and label even if it has no times; its segments are then
        // skipped and the whole-frame mark stands at the left end.
        const double y = Top + (BarHeight + BarGap) * static_cast<double>(a);
        svg << "<g class=\"bar\" data-workload=\"" << Svg::escape(workloadLabel(anatomy)) << "\">\n";
        svg << "<text x=\"" << num(BarLeft - 8) << "\" y=\"" << num(y + BarHeight / 2 + 4) << "\" class=\"tick\" "
            << "text-anchor=\"end\">" << Svg::escape(workloadLabel(anatomy)) << "</text>\n";
        double at = 0.0;
        // A copy, so that the rest can be appended as one more segment and go through the same
        // drawing code.
        std::vector<Anatomy::Row> segments = anatomy.parts;
        segments.push_back(Anatomy::Row{RestName, anatomy.restMilliseconds});
        for (const Anatomy::Row& row : segments) {
            // Leaving a part out can measure slower than the whole frame, which gives a negative
            // saving. Such a part draws nothing and does not move the stack back: with 5, -1 and a
            // rest of 2 the bar reaches 7, although the sum is 6.
            const double ms = std::max(0.0, row.milliseconds);
            if (ms <= 0.0)
                continue;
            // The width is the difference of two mapped positions, so neighbouring segments meet
            // exactly and a segment that crosses the end of the scale is cut there.
            svg << "<rect x=\"" << num(x(at)) << "\" y=\"" << num(y) << "\" width=\"" << num(x(at + ms) - x(at))
                << "\" height=\"" << num(BarHeight) << "\" fill=\"" << colourFor(parts, row.part) << "\"><title>"
                << Svg::escape(row.part) << ": " << milliseconds(row.milliseconds) << "</title></rect>\n";
            at += ms;
        }
        // Drawn after the segments, since later SVG elements cover earlier ones, and 4 pixels
        // longer than the bar at both ends so that it stands out.
        svg << "<line x1=\"" << num(x(anatomy.wholeMilliseconds)) << "\" y1=\"" << num(y - 4) << "\" x2=\""
            << num(x(anatomy.wholeMilliseconds)) << "\" y2=\"" << num(y + BarHeight + 4) << "\" class=\"whole\"><title>"
            << "whole frame: " << milliseconds(anatomy.wholeMilliseconds) << "</title></line>\n";
        // A negative limit means not measured; without this test the clamp would put a mark at
        // zero.
        if (anatomy.limitMilliseconds >= 0.0)
            svg << "<line x1=\"" << num(x(anatomy.limitMilliseconds)) << "\" y1=\"" << num(y - 4) << "\" x2=\""
                << num(x(anatomy.limitMilliseconds)) << "\" y2=\"" << num(y + BarHeight + 4)
                << "\" class=\"limit\"><title>limit: " << milliseconds(anatomy.limitMilliseconds)
                << "</title></line>\n";
        svg << "</g>\n";
    }

    svg << "<g class=\"legend\">\n";
    // Same walk as in legendHeight(), here with a position for each item; ly is the top edge of
    // the swatches in the current row.
    double lx = Margin;
    double ly = legendTop;
    for (const auto& [name, colour] : parts) {
        const double item = SwatchWidth + 6.0 + CharWidth * static_cast<double>(name.size()) + 16.0;
        if (lx + item > Width - Margin && lx > Margin) {
            lx = Margin;
            ly += LegendRow;
        }
        svg << "<rect x=\"" << num(lx) << "\" y=\"" << num(ly) << "\" width=\"" << num(SwatchWidth)
            << "\" height=\"12\" fill=\"" << colour << "\"/>\n";
        svg << "<text x=\"" << num(lx + SwatchWidth + 6) << "\" y=\"" << num(ly + 10) << "\" class=\"tick\">"
            << Svg::escape(name) << "</text>\n";
        lx += item;
    }
    svg << "</g>\n</svg>\n";
    return svg.str();
}
