/*
 * Draws a comparison of result files as one standalone SVG text: a title, a legend row per file,
 * then a panel of horizontal bars per group, each panel with its own scale. The total height is
 * summed before anything is written, because the root element states it first. The panels are then
 * placed from top to bottom, each moving the next one down by panelHeight, while drawPanel steps
 * through its rows by itself. The two must therefore agree on the spacing.
 */
#include "results/ComparisonChart.h"

#include "results/Svg.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace {

constexpr double Width = 960.0;
constexpr double Margin = 10.0;
constexpr double LabelRight = 150.0; // the path names end here, the bars start
constexpr double BarsRight = 860.0;  // leaving room for the value and ratio after the longest bar
constexpr double BarHeight = 11.0;
constexpr double BarGap = 2.0;
constexpr double RowGap = 8.0;
constexpr double PanelTitle = 26.0;
constexpr double AxisSpace = 24.0;
constexpr double LegendTop = 50.0;
constexpr double LegendRow = 17.0;

const char* const Palette[] = {"#1f77b4", "#d62728", "#2ca02c", "#ff7f0e", "#9467bd", "#8c564b", "#e377c2", "#7f7f7f"};

std::string num(double value)
{
    return Svg::coordinate(value);
}

// `format` must take exactly one double. Text beyond 31 characters is cut, still terminated.
std::string figure(double value, const char* format)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The rows of one panel: the compared rows of a group, in the order of the first file.
std::vector<const ResultComparison::Row*> rowsOf(const ResultComparison& comparison, const std::string& group)
{
    // Pointers, not copies: they can be used only while the rows of `comparison` stay in place.
    std::vector<const ResultComparison::Row*> rows;
    for (const ResultComparison::Row& row : comparison.rows())
        if (row.group == group)
            rows.push_back(&row);
    return rows;
}

// Groups in order of first appearance, which sets the order of the panels. Rows of a group need
// not be adjacent: B, A, B gives B, A.
std::vector<std::string> groupsOf(const ResultComparison& comparison)
{
    std::vector<std::string> groups;
    for (const ResultComparison::Row& row : comparison.rows())
        if (std::find(groups.begin(), groups.end(), row.group) == groups.end())
            groups.push_back(row.group);
    return groups;
}

// Must add up the same steps that drawPanel takes. With 3 rows and 2 files a row takes 2 * 13 + 8
// = 34, so the panel takes 26 + 102 + 24 = 152.
double panelHeight(std::size_t rows, std::size_t files)
{
    const double row = static_cast<double>(files) * (BarHeight + BarGap) + RowGap;
    return PanelTitle + static_cast<double>(rows) * row + AxisSpace;
}

void drawPanel(std::ostringstream& svg, const ResultComparison& comparison, const std::string& group, double top)
{
    const std::vector<const ResultComparison::Row*> rows = rowsOf(comparison, group);
    double longest = 0.0;
    for (const ResultComparison::Row* row : rows)
        for (double median : row->medians)
            longest = std::max(longest, median);
    const double axisTop = Svg::niceCeiling(longest);
    // Maps 0..axisTop to LabelRight..BarsRight: with an axis top of 20, 5 ms lands at 150 + 710 *
    // 0.25 = 327.5. It divides by axisTop, so that has to be above zero.
    const auto x = [&](double ms) { return LabelRight + (BarsRight - LabelRight) * std::min(ms, axisTop) / axisTop; };
    svg << "<g class=\"panel\" data-group=\"" << Svg::escape(group) << "\">\n";
    svg << "<text x=\"" << num(Margin) << "\" y=\"" << num(top + 16) << "\" class=\"panel\">" << Svg::escape(group)
        << ": median ms per frame</text>\n";
    double y = top + PanelTitle;
    const std::size_t files = comparison.sources().size();
    for (const ResultComparison::Row* row : rows) {
        // Leaves out RowGap, so that the label is centred on the bars alone; the 4 added below
        // lowers the text's baseline to look centred.
        const double rowHeight = static_cast<double>(files) * (BarHeight + BarGap);
        svg << "<text x=\"" << num(LabelRight - 6) << "\" y=\"" << num(y + rowHeight / 2 + 4)
            << "\" class=\"label\" text-anchor=\"end\">" << Svg::escape(row->pathLabel) << "</text>\n";
        for (std::size_t f = 0; f < files; ++f) {
            // Medians are matched to files by index, so each row needs one per source, in the
            // order of sources().
            const double median = row->medians[f];
            std::string value = figure(median, "%.2f");
            // The ratio is to the first file, which gets none itself; a first median of 0 leaves
            // it out rather than divide by it. Medians of 4 and 5 give "5.00 (1.25x)" for the
            // second.
            if (f > 0 && row->medians.front() > 0.0)
                value += " (" + figure(median / row->medians.front(), "%.2f") + "x)";
            svg << "<g class=\"bar\" data-file=\"" << comparison.sources()[f].letter << "\" data-path=\""
                << Svg::escape(row->path) << "\">";
            // At least half a unit wide, so that a median of 0 still shows as a sliver.
            svg << "<rect x=\"" << num(LabelRight) << "\" y=\"" << num(y) << "\" width=\""
                << num(std::max(0.5, x(median) - LabelRight)) << "\" height=\"" << num(BarHeight) << "\" fill=\""
                << ComparisonChart::colour(f) << "\"/>";
            svg << "<text x=\"" << num(x(median) + 4) << "\" y=\"" << num(y + BarHeight - 2) << "\" class=\"value\">"
                << value << "</text></g>\n";
            y += BarHeight + BarGap;
        }
        y += RowGap;
    }
    const double step = Svg::niceStep(longest);
    // Repeated adding drifts (three steps of 0.1 come out just above 0.3), so the small tolerance
    // keeps the last tick. Whole values are written without decimals. The loop ends only with a
    // step above zero.
    for (double tick = 0.0; tick <= axisTop + 1e-9; tick += step)
        svg << "<text x=\"" << num(x(tick)) << "\" y=\"" << num(y + 12) << "\" class=\"tick\" text-anchor=\"middle\">"
            << figure(tick, tick == static_cast<long>(tick) ? "%.0f" : "%.1f") << "</text>\n";
    svg << "<line x1=\"" << num(LabelRight) << "\" y1=\"" << num(y) << "\" x2=\"" << num(BarsRight) << "\" y2=\""
        << num(y) << "\" class=\"axis\"/>\n</g>\n";
}

} // namespace

// Legend and bars both take their colour here, so they match. Colours repeat after the eighth
// file: index 8 looks like index 0.
const char* ComparisonChart::colour(std::size_t file)
{
    return Palette[file % (sizeof Palette / sizeof Palette[0])];
}

std::string ComparisonChart::svg(const ResultComparison& comparison)
{
    const std::vector<std::string> groups = groupsOf(comparison);
    const std::vector<std::string> lines = comparison.fileLines();
    const std::size_t files = comparison.sources().size();
    // The same sum as the first `top` below; change both together. Two files give 50 + 34 + 10 =
    // 94.
    double height = LegendTop + static_cast<double>(files) * LegendRow + 10.0;
    for (const std::string& group : groups)
        height += panelHeight(rowsOf(comparison, group).size(), files);
    // Room for the message that stands in for the panels.
    if (groups.empty())
        height += 30.0;

    std::ostringstream svg;
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << num(Width) << "\" height=\"" << num(height)
        << "\" viewBox=\"0 0 " << num(Width) << " " << num(height) << "\">\n"
        << "<style>text { font-family: sans-serif; fill: #222; } .title { font-size: 18px; font-weight: bold; } "
        << ".panel { font-size: 14px; font-weight: bold; } .label, .legend { font-size: 12px; } "
        << ".value, .tick { font-size: 10px; } .axis { stroke: #888; stroke-width: 1; }</style>\n"
        << "<rect x=\"0\" y=\"0\" width=\"" << num(Width) << "\" height=\"" << num(height) << "\" fill=\"#ffffff\"/>\n"
        << "<text x=\"" << num(Margin) << "\" y=\"26\" class=\"title\">Median frame time per path, file by file</text>\n";
    for (std::size_t f = 0; f < files; ++f) {
        const double y = LegendTop + static_cast<double>(f) * LegendRow;
        // The text is fitted before it is escaped, so that the cut cannot split an escaped
        // character.
        svg << "<rect x=\"" << num(Margin) << "\" y=\"" << num(y - 10) << "\" width=\"12\" height=\"12\" fill=\""
            << colour(f) << "\"/><text x=\"" << num(Margin + 18) << "\" y=\"" << num(y) << "\" class=\"legend\">"
            << Svg::escape(Svg::fit(lines[f], Width - 2 * Margin - 18, 12.0)) << "</text>\n";
    }
    double top = LegendTop + static_cast<double>(files) * LegendRow + 10.0;
    if (groups.empty())
        svg << "<text x=\"" << num(Margin) << "\" y=\"" << num(top + 16) << "\" class=\"panel\">"
            << "No configuration is in every file.</text>\n";
    for (const std::string& group : groups) {
        drawPanel(svg, comparison, group, top);
        top += panelHeight(rowsOf(comparison, group).size(), files);
    }
    svg << "</svg>\n";
    return svg.str();
}
