/*
 * Draws the results of one level or demo as an SVG page of stacked panels: median bars per mode,
 * frame time along the path and, where measured, the curves by extra monsters. Each panel function
 * first finds its largest value, lets panel() draw title and axis, and then places its data
 * through the returned Plot. The content goes into a buffer of its own, because the page height
 * depends on how many rows the legend wraps into. Colours come from one function, so a mode looks
 * the same in the legend and in all panels.
 */
#include "BenchChart.h"

#include "RunSummary.h"
#include "results/Svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

constexpr double Width = 960.0;
constexpr double Margin = 10.0; // kept free at the right edge: no text reaches into it
constexpr double PlotLeft = 80.0;
constexpr double PlotRight = 930.0;
// Text may run 20 pixels further right than the plot area, to 950 instead of 930.
constexpr double TextRight = Width - Margin;
constexpr double PanelHeight = 250.0;
constexpr double PanelTitleSpace = 30.0; // between the panel's top and its plot area
constexpr double AxisSpace = 36.0;       // below the plot area, for the x labels (two lines of them)
constexpr double MinLabelSpace = 60.0;   // right of the scaling curves, for their names
constexpr int SmoothingWindow = 9;       // frames in the running median of the path panel
// Font sizes in pixels, as the style sheet sets them.
constexpr double TitleSize = 18.0;
// The sizes are used to measure text before it is cut or wrapped, so they have to change together
// with the style sheet in svg().
constexpr double PanelSize = 14.0;
constexpr double TickSize = 11.0;
constexpr double LineHeight = 13.0;      // between two lines of tick-sized text
constexpr double LegendTop = 88.0;       // baseline of the legend's first row
constexpr double LegendRow = 18.0;
constexpr double LegendBox = 14.0;
constexpr double LegendGap = 20.0;       // between one entry's text and the next entry's box
constexpr double PanelsBelowLegend = 22.0; // from the legend's last baseline to the first panel's top

std::string num(double value)
{
    return Svg::coordinate(value);
}

// Fewer decimals for larger values, and none for whole numbers: 123.4 gives "123", 12.34 gives
// "12.3", 0.5 gives "0.50" and 16 gives "16".
std::string label(double value)
{
    char text[32];
    if (value >= 100.0 || value == std::floor(value))
        std::snprintf(text, sizeof text, "%.0f", value);
    else if (value >= 10.0)
        std::snprintf(text, sizeof text, "%.1f", value);
    else
        std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// The centre of a centred text of `width` moved as little as needed to keep the text between left and right.
double centreWithin(double centre, double width, double left, double right)
{
    // A 40-pixel text centred at 90 with a left limit of 80 moves to 100. The left limit is
    // applied last, so a text too wide for the space begins at the left edge and runs over on the
    // right.
    return std::max(left + width / 2, std::min(centre, right - width / 2));
}

// The plot area of one panel and its value scale.
struct Plot {
    // SVG coordinates grow downwards, so top is the smaller number, and a larger value gets a
    // smaller y.
    double top;
    double bottom;
    // The value at the top edge. It is the divisor in y(), so it must not be zero.
    double yMax;

    // Zero lies on the bottom edge and values above yMax are held at the top one. With top 140,
    // bottom 324 and yMax 20, a value of 5 gives 324 - 184 * 0.25 = 278.
    double y(double value) const { return bottom - (bottom - top) * std::min(value, yMax) / yMax; }
};

// Draws what the panels have in common, title, grid lines and value axis, and returns the scale
// that the caller must use for its data so that it matches the grid. The data is written
// afterwards and so lies over the grid.
Plot panel(std::ostringstream& svg, double top, const std::string& title, double maxValue)
{
    Plot plot{top + PanelTitleSpace, top + PanelHeight - AxisSpace, Svg::niceCeiling(maxValue)};
    // Cut to width first and escaped after: the other way round, an entity such as &amp; would be
    // measured as several characters and could be cut in the middle.
    svg << "<text x=\"" << num(PlotLeft) << "\" y=\"" << num(top + 16) << "\" class=\"panel\">"
        << Svg::escape(Svg::fit(title, TextRight - PlotLeft, PanelSize, true)) << "</text>\n";
    svg << "<g class=\"axis\">\n";
    const double step = Svg::niceStep(maxValue);
    // Rounded rather than truncated, because a quotient such as 4.9999999 would otherwise lose the
    // top grid line.
    const int ticks = static_cast<int>(std::lround(plot.yMax / step));
    for (int i = 0; i <= ticks; ++i) {
        const double value = step * i;
        const double y = plot.y(value);
        svg << "<line x1=\"" << num(PlotLeft) << "\" y1=\"" << num(y) << "\" x2=\"" << num(PlotRight) << "\" y2=\""
            << num(y) << "\" class=\"" << (i == 0 ? "base" : "grid") << "\"/>\n";
        svg << "<text x=\"" << num(PlotLeft - 8) << "\" y=\"" << num(y + 4) << "\" class=\"tick\" "
            << "text-anchor=\"end\">" << label(value) << "</text>\n";
    }
    // The rotation names the text's own anchor as its centre; without it SVG would turn the text
    // about the origin and off the page.
    svg << "<text x=\"" << num(PlotLeft - 52) << "\" y=\"" << num((plot.top + plot.bottom) / 2) << "\" "
        << "class=\"tick\" text-anchor=\"middle\" transform=\"rotate(-90 " << num(PlotLeft - 52) << " "
        << num((plot.top + plot.bottom) / 2) << ")\">ms per frame</text>\n";
    svg << "</g>\n";
    return plot;
}

// One entry per path, in rows that wrap before the right margin; returns the baseline of the last row.
double legend(std::ostringstream& svg, const std::vector<DrawPath>& modes, double y)
{
    double x = PlotLeft;
    svg << "<g class=\"legend\">\n";
    for (DrawPath mode : modes) {
        // A single name may fill the row at most, with 870 - 14 - 6 = 850 pixels left beside its
        // box.
        const std::string text = Svg::fit(Configuration::modeLabel(mode), TextRight - PlotLeft - LegendBox - 6, TickSize);
        const double entry = LegendBox + 6 + Svg::textWidth(text, TickSize);
        // The gap after an entry is not counted, since it may fall into the margin. The first
        // entry of a row never wraps, so no row stays empty.
        if (x > PlotLeft && x + entry > TextRight) {
            x = PlotLeft;
            y += LegendRow;
        }
        svg << "<rect x=\"" << num(x) << "\" y=\"" << num(y - 10) << "\" width=\"" << num(LegendBox)
            << "\" height=\"12\" fill=\"" << BenchChart::colour(mode) << "\"/>\n";
        svg << "<text x=\"" << num(x + LegendBox + 6) << "\" y=\"" << num(y) << "\" class=\"tick\">"
            << Svg::escape(text) << "</text>\n";
        x += entry + LegendGap;
    }
    svg << "</g>\n";
    // The caller places the panels from this baseline, 18 pixels lower for each row that was
    // added.
    return y;
}

// A centred label under a bar group: one line when it fits the group, else two, split at its first space.
void groupLabel(std::ostringstream& svg, const std::string& text, double centre, double y, double width)
{
    const std::size_t space = text.find(' ');
    // A label without a space cannot be split, so it is cut to the width instead.
    if (Svg::textWidth(text, TickSize) <= width || space == std::string::npos) {
        const std::string line = Svg::fit(text, width, TickSize);
        svg << "<text x=\"" << num(centre) << "\" y=\"" << num(y) << "\" class=\"tick\" text-anchor=\"middle\">"
            << Svg::escape(line) << "</text>\n";
        return;
    }
    svg << "<text x=\"" << num(centre) << "\" y=\"" << num(y) << "\" class=\"tick\" text-anchor=\"middle\">";
    // Only the first space splits the label; the second line holds all the remaining words and is
    // cut if they are too wide.
    const std::string lines[] = {text.substr(0, space), text.substr(space + 1)};
    for (int i = 0; i < 2; ++i)
        svg << "<tspan x=\"" << num(centre) << "\" y=\"" << num(y + LineHeight * i) << "\">"
            << Svg::escape(Svg::fit(lines[i], width, TickSize)) << "</tspan>";
    svg << "</text>\n";
}

// The reference paths are not the game's: their lines are dashed.
const char* dash(DrawPath mode)
{
    // The leading space belongs to the attribute: callers write this directly after a closing
    // quote.
    return isReferencePath(mode) ? " stroke-dasharray=\"6 3\"" : "";
}

double medianOf(const MeasuredRun* run)
{
    // A configuration without a run counts as 0, which leaves the maxima taken over these medians
    // unchanged.
    return run != nullptr ? RunSummary::of(*run, nullptr).medianMilliseconds : 0.0;
}

void medianBars(std::ostringstream& svg, const LevelResults& level, const BenchOptions& options, double top)
{
    double maxValue = 0.0;
    // Only the runs that the bars show set the scale; the slower runs with extra monsters would
    // flatten them.
    for (const MeasuredRun& run : level.runs)
        if (run.configuration.run == Configuration::Run::Modes)
            maxValue = std::max(maxValue, medianOf(&run));
    const Plot plot = panel(svg, top,
                            "Median frame time per render mode (solid: culling on, pale: culling off)", maxValue);
    // At least 1, so that an empty list does not lead to a division by zero below.
    const auto modeCount = static_cast<double>(std::max<std::size_t>(1, options.modes.size()));
    const auto cullingCount = static_cast<double>(std::max<std::size_t>(1, options.culling.size()));
    // The bars take 70 % of a group, with 15 % free on each side. Five modes and two culling
    // settings give groups of 170 pixels, bars of 59.5 and a first bar 25.5 pixels into the group.
    const double groupWidth = (PlotRight - PlotLeft) / modeCount;
    const double barWidth = groupWidth * 0.7 / cullingCount;
    for (std::size_t m = 0; m < options.modes.size(); ++m) {
        const DrawPath mode = options.modes[m];
        const double groupLeft = PlotLeft + groupWidth * static_cast<double>(m) + groupWidth * 0.15;
        svg << "<g class=\"series\" data-panel=\"modes\" data-mode=\"" << pathToken(mode) << "\">\n";
        for (std::size_t c = 0; c < options.culling.size(); ++c) {
            const bool culling = options.culling[c];
            // A missing run leaves its slot empty, and the other bar of the group keeps its place,
            // since x follows the index of the culling setting.
            const MeasuredRun* run = level.find(Configuration::Run::Modes, mode, culling, 0);
            if (run == nullptr)
                continue;
            const double value = medianOf(run);
            const double x = groupLeft + barWidth * static_cast<double>(c);
            const double y = plot.y(value);
            // Two pixels of the bar's slot stay free as a gap to the next bar; the value above is
            // therefore centred one pixel to the left of the slot's middle.
            svg << "<rect x=\"" << num(x) << "\" y=\"" << num(y) << "\" width=\"" << num(barWidth - 2) << "\" height=\""
                << num(plot.bottom - y) << "\" fill=\"" << BenchChart::colour(mode) << "\" fill-opacity=\""
                << (culling ? "1" : "0.45") << "\"><title>" << Configuration::modeLabel(mode) << ", culling "
                << (culling ? "on" : "off") << ": " << label(value) << " ms</title></rect>\n";
            svg << "<text x=\"" << num(x + barWidth / 2 - 1) << "\" y=\"" << num(y - 4) << "\" class=\"value\" "
                << "text-anchor=\"middle\">" << label(value) << "</text>\n";
        }
        groupLabel(svg, Configuration::modeLabel(mode), PlotLeft + groupWidth * (static_cast<double>(m) + 0.5),
                   plot.bottom + 18, groupWidth - 4);
        svg << "</g>\n";
    }
}

// A centred label under a plot, kept between left and right (and cut short when it is wider).
void axisLabel(std::ostringstream& svg, const std::string& text, double centre, double y, double left, double right)
{
    // Measured after the cut, so that centreWithin() works with the text actually drawn and always
    // finds room for it.
    const std::string line = Svg::fit(text, right - left, TickSize);
    svg << "<text x=\"" << num(centreWithin(centre, Svg::textWidth(line, TickSize), left, right)) << "\" y=\"" << num(y)
        << "\" class=\"tick\" text-anchor=\"middle\">" << Svg::escape(line) << "</text>\n";
}

// Each frame's time replaced by the median of the frames around it: on a busy machine single frames spike,
// and the spikes would hide how the cost follows the path.
std::vector<double> runningMedian(const MeasuredRun& run, int window)
{
    std::vector<double> smooth;
    // Signed, because the window's lower bound f - window / 2 goes below zero at the start before
    // std::max corrects it.
    const int n = static_cast<int>(run.frames.size());
    for (int f = 0; f < n; ++f) {
        std::vector<double> around;
        // The window shrinks at both ends instead of being padded: with 9 frames, frame 0 uses
        // frames 0 to 4 and frame 10 uses 6 to 14. The result has as many values as the run has
        // frames.
        for (int g = std::max(0, f - window / 2); g <= std::min(n - 1, f + window / 2); ++g)
            around.push_back(run.frames[static_cast<std::size_t>(g)].milliseconds);
        smooth.push_back(RunSummary::median(around));
    }
    return smooth;
}

void pathLines(std::ostringstream& svg, const LevelResults& level, const BenchOptions& options, double top)
{
    // One curve per mode, with culling on if that was measured at all and off otherwise; the
    // panel's title says which.
    const bool culling = std::find(options.culling.begin(), options.culling.end(), true) != options.culling.end();
    std::vector<std::vector<double>> curves;
    double maxValue = 0.0;
    for (DrawPath mode : options.modes) {
        const MeasuredRun* run = level.find(Configuration::Run::Modes, mode, culling, 0);
        // A mode without a run still adds an empty curve, because the drawing loop below finds the
        // curves by the index of the mode. The scale is taken from the smoothed values, so single
        // spikes do not stretch it.
        curves.push_back(run != nullptr ? runningMedian(*run, SmoothingWindow) : std::vector<double>{});
        for (double ms : curves.back())
            maxValue = std::max(maxValue, ms);
    }
    const std::string along = level.demo ? "the demo's passes" : "the camera path";
    const Plot plot = panel(svg, top,
                            "Frame time along " + along + " (running median of " + std::to_string(SmoothingWindow) +
                                " frames), culling " + (culling ? "on" : "off"),
                            maxValue);
    std::size_t longest = 0;
    for (const std::vector<double>& curve : curves)
        longest = std::max(longest, curve.size());
    // The length of a demo is not set by the options, so the longest curve gives it; shorter
    // curves end before the right edge.
    const int frames = level.demo ? static_cast<int>(longest) : options.frames;
    const double span = PlotRight - PlotLeft;
    // Frame 0 lies on the left edge and the last frame on the right one, hence the division by
    // frames - 1. A single frame would make that zero and is put at the left edge.
    auto x = [&](int frame) {
        return PlotLeft + span * (frames > 1 ? static_cast<double>(frame) / (frames - 1) : 0.0);
    };
    if (level.demo) {
        axisLabel(svg, "passes 0-" + std::to_string(frames - 1) + " of the replay, both castle levels",
                  (PlotLeft + PlotRight) / 2, plot.bottom + 18, PlotLeft, TextRight);
    } else {
        // The path is built again here only to ask where the orbit ends, so corridor and frame
        // count must be those of the measured run for the divider to stand in the right place.
        const int orbit = CameraPath(Vec3(), level.corridor, frames).orbitFrames();
        // Halfway between the last orbit frame and the first walk frame. With 101 frames and 50 of
        // orbit these lie at 496.5 and 505, so the divider stands at 500.75. Without a walk there
        // is no divider and the orbit's label may use the full width.
        const double boundary = orbit < frames ? (x(orbit - 1) + x(orbit)) / 2 : TextRight;
        if (orbit < frames)
            svg << "<line x1=\"" << num(boundary) << "\" y1=\"" << num(plot.top) << "\" x2=\"" << num(boundary)
                << "\" y2=\"" << num(plot.bottom) << "\" class=\"divider\"/>\n";
        // Each label stays on its own side of the divider (a short side may give it the second line).
        const std::string orbitText = "orbit around the hero (frames 0-" + std::to_string(orbit - 1) + ")";
        const std::string walkText =
            "walk along the longest corridor (frames " + std::to_string(orbit) + "-" + std::to_string(frames - 1) + ")";
        // One label too wide for its side is enough: both then get the full width and the walk's
        // label moves down a line, so they cannot overlap.
        const bool crowded = orbit < frames && (Svg::textWidth(orbitText, TickSize) > boundary - PlotLeft ||
                                                Svg::textWidth(walkText, TickSize) > TextRight - boundary);
        axisLabel(svg, orbitText, (x(0) + x(orbit - 1)) / 2, plot.bottom + 18, PlotLeft,
                  crowded ? TextRight : boundary);
        if (orbit < frames)
            axisLabel(svg, walkText, (x(orbit) + x(frames - 1)) / 2, plot.bottom + 18 + (crowded ? LineHeight : 0),
                      crowded ? PlotLeft : boundary, TextRight);
    }
    // The group is written even for a mode without a curve, so each mode has its element in the
    // panel.
    for (std::size_t m = 0; m < options.modes.size(); ++m) {
        const DrawPath mode = options.modes[m];
        const std::vector<double>& smooth = curves[m];
        svg << "<g class=\"series\" data-panel=\"path\" data-mode=\"" << pathToken(mode) << "\">\n";
        if (!smooth.empty()) {
            svg << "<polyline fill=\"none\" stroke=\"" << BenchChart::colour(mode) << "\" stroke-width=\"1.5\""
                << dash(mode) << " points=\"";
            for (std::size_t f = 0; f < smooth.size(); ++f)
                svg << (f == 0 ? "" : " ") << num(x(static_cast<int>(f))) << "," << num(plot.y(smooth[f]));
            svg << "\"/>\n";
        }
        svg << "</g>\n";
    }
}

// Label heights for the curve ends, moved apart where they would overlap (kept in curve order) and kept
// between `low` and `high` as long as there is room for them all.
std::vector<double> spreadLabels(std::vector<double> ys, double gap, double low, double high)
{
    // Sorts indices instead of the heights, because the result must stay in the order of the
    // input, where the caller finds each label by its mode.
    std::vector<std::size_t> order(ys.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return ys[a] < ys[b]; });
    // From the top down, each label is pushed at least `gap` below the one before it; this may
    // move the last ones past `high`.
    for (std::size_t k = 0; k < order.size(); ++k)
        ys[order[k]] = std::max(ys[order[k]], k == 0 ? low : ys[order[k - 1]] + gap);
    // From the bottom up, labels are pulled back under `high`. With gap 13, low 50 and high 290,
    // heights of 100, 102 and 300 become 100, 115 and 300, then 100, 115 and 290. If there is no
    // room for all, the upper ones end above `low`. The decrement inside the condition lets the
    // unsigned index reach 0 without wrapping round.
    for (std::size_t k = order.size(); k-- > 0;)
        ys[order[k]] = std::min(ys[order[k]], k + 1 == order.size() ? high : ys[order[k + 1]] - gap);
    return ys;
}

void scalingCurves(std::ostringstream& svg, const LevelResults& level, const BenchOptions& options, double top)
{
    double maxValue = 0.0;
    for (int count : options.scaling)
        for (DrawPath mode : options.modes)
            maxValue = std::max(maxValue, medianOf(level.findScaling(mode, count)));
    const Plot plot = panel(svg, top, "Median frame time by extra monsters (all drawn: culling off)", maxValue);
    // Takes the last count as the largest, so the list has to be in ascending order; a larger
    // count earlier in it would be drawn beyond the end of the curves. At least 1, because x()
    // divides by it.
    const double maxCount = options.scaling.empty() ? 1.0 : std::max(1, options.scaling.back());
    // A name begins 8 pixels after its curve and may use the 20 pixels between PlotRight and
    // TextRight. A longest name of 100 pixels thus needs 8 + 100 - 20 = 88 pixels inside the plot,
    // more than the minimum of 60.
    double longestName = 0.0;
    for (DrawPath mode : options.modes)
        longestName = std::max(longestName, Svg::textWidth(pathName(mode), TickSize));
    // The curves end where the longest name still fits between their end and the right margin.
    const double labelSpace = std::max(MinLabelSpace, 8.0 + longestName - (TextRight - PlotRight));
    // Linear in the count, so unevenly spaced counts keep their true distances and a straight line
    // means a constant cost per monster.
    auto x = [&](int count) { return PlotLeft + (PlotRight - PlotLeft - labelSpace) * count / maxCount; };
    for (int count : options.scaling)
        svg << "<text x=\"" << num(x(count)) << "\" y=\"" << num(plot.bottom + 18) << "\" class=\"tick\" "
            << "text-anchor=\"middle\">" << count << "</text>\n";
    svg << "<text x=\"" << num(PlotRight) << "\" y=\"" << num(plot.bottom + 18) << "\" class=\"tick\" "
        << "text-anchor=\"end\">extra monsters</text>\n";

    // Points are stored as pixel positions, since the label heights are worked out from them
    // before anything is drawn.
    std::vector<std::vector<std::pair<double, double>>> curves;
    std::vector<double> ends;
    for (DrawPath mode : options.modes) {
        curves.emplace_back();
        // A count without a run adds no point; the line then joins its neighbours directly.
        for (int count : options.scaling)
            if (const MeasuredRun* run = level.findScaling(mode, count))
                curves.back().emplace_back(x(count), plot.y(medianOf(run)));
        // An empty curve gets a placeholder height to keep the indices aligned with the modes. It
        // takes part in the spreading, but its label is not drawn.
        ends.push_back(curves.back().empty() ? plot.bottom : curves.back().back().second);
    }
    // The baseline is drawn 4 pixels below the height returned here, to centre the text on the
    // curve's end, so the lower limit is 4 pixels above the axis.
    const std::vector<double> labelY = spreadLabels(ends, LineHeight, plot.top, plot.bottom - 4);
    for (std::size_t m = 0; m < options.modes.size(); ++m) {
        const DrawPath mode = options.modes[m];
        const char* colour = BenchChart::colour(mode);
        svg << "<g class=\"series\" data-panel=\"scaling\" data-mode=\"" << pathToken(mode) << "\">\n";
        if (!curves[m].empty()) {
            svg << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"2\"" << dash(mode)
                << " points=\"";
            for (std::size_t p = 0; p < curves[m].size(); ++p)
                svg << (p == 0 ? "" : " ") << num(curves[m][p].first) << "," << num(curves[m][p].second);
            svg << "\"/>\n";
            for (const auto& point : curves[m])
                svg << "<circle cx=\"" << num(point.first) << "\" cy=\"" << num(point.second) << "\" r=\"3.5\" fill=\""
                    << colour << "\"/>\n";
            // The offset of 8 is the one counted in labelSpace above; the two must change
            // together.
            svg << "<text x=\"" << num(curves[m].back().first + 8) << "\" y=\"" << num(labelY[m] + 4)
                << "\" class=\"tick\" fill=\"" << colour << "\">" << pathName(mode) << "</text>\n";
        }
        svg << "</g>\n";
    }
}

} // namespace

const char* BenchChart::colour(DrawPath mode)
{
    // There is no default case, so that compilers which check switches over enums can report a
    // path without a colour. The black after the switch is for a value outside the listed ones.
    switch (mode) {
    case DrawPath::Immediate: return "#d62728";
    case DrawPath::DrawArrays: return "#ff7f0e";
    case DrawPath::DrawArraysAndVBO: return "#2ca02c";
    case DrawPath::DisplayLists: return "#1f77b4";
    case DrawPath::GLCommands: return "#7f7f7f";
    case DrawPath::Indexed: return "#9467bd";
    case DrawPath::Shader: return "#8c564b";
    }
    return "#000000";
}

std::string BenchChart::svg(const LevelResults& level, const BenchOptions& options, const MachineInfo& machine)
{
    // The curves by extra monsters need scaling counts and a level; a demo has two panels only.
    const bool scaling = !options.scaling.empty() && !level.demo;
    const double textWidthLeft = TextRight - PlotLeft;
    // Filled before the svg element is opened, as its height is known only after the legend has
    // been laid out.
    std::ostringstream body;
    body << "<text x=\"" << num(PlotLeft) << "\" y=\"26\" class=\"title\">"
         << Svg::escape(Svg::fit("Dunmor render modes: " + level.name, textWidthLeft, TitleSize, true)) << "</text>\n";
    body << "<text x=\"" << num(PlotLeft) << "\" y=\"46\" class=\"note\">"
         << Svg::escape(Svg::fit(machine.oneLine(), textWidthLeft, TickSize)) << "</text>\n";
    std::ostringstream note;
    note << options.width << "x" << options.height << " window, ";
    if (level.demo)
        note << "demo replayed whole per configuration, " << level.demoPasses << " passes each";
    else
        note << options.frames << " measured frames after " << options.warmup << " warm-up frames per configuration, "
             << level.levelMonsters << " monsters in the level";
    body << "<text x=\"" << num(PlotLeft) << "\" y=\"62\" class=\"note\">"
         << Svg::escape(Svg::fit(note.str(), textWidthLeft, TickSize)) << "</text>\n";
    // One legend row puts the first panel at 88 + 22 = 110, two rows at 128.
    const double top = legend(body, options.modes, LegendTop) + PanelsBelowLegend;
    medianBars(body, level, options, top);
    pathLines(body, level, options, top + PanelHeight);
    if (scaling)
        scalingCurves(body, level, options, top + 2 * PanelHeight);
    // With one legend row the page is 110 + 750 + 10 = 870 pixels high with the scaling panel and
    // 610 without it.
    const double height = top + PanelHeight * (scaling ? 3 : 2) + 10.0;

    std::ostringstream svg;
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << num(Width) << "\" height=\"" << num(height)
        << "\" viewBox=\"0 0 " << num(Width) << " " << num(height) << "\" font-family=\"sans-serif\">\n";
    // The font sizes of title, panel and tick repeat TitleSize, PanelSize and TickSize; notes are
    // measured with TickSize, so their size has to equal it.
    svg << "<style>.title{font-size:18px;font-weight:bold}.panel{font-size:14px;font-weight:bold}"
           ".note{font-size:11px;fill:#555}.tick{font-size:11px}.value{font-size:10px;fill:#333}"
           ".grid{stroke:#ddd;stroke-width:1}.base{stroke:#444;stroke-width:1}"
           ".divider{stroke:#888;stroke-dasharray:4 3}</style>\n";
    svg << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    // After the white background, which would otherwise cover it.
    svg << body.str();
    svg << "</svg>\n";
    return svg.str();
}
