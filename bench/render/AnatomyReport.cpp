/*
 * Formats the anatomies of a run for three readers: plain text for the terminal, Markdown, and CSV
 * for further processing. The text and Markdown forms share the heading, the settings line and the
 * table of each anatomy, and differ only in the layout around them. The CSV bypasses that table
 * and writes the raw numbers with more decimals. A negative count or limit means not measured
 * throughout: the tables show a dash for it, while the CSV keeps the negative number.
 */
#include "AnatomyReport.h"

#include "BenchReport.h"

#include <cstdio>

namespace {

std::string fixed(double value, int decimals)
{
    // The precision comes from the argument through the asterisk. snprintf never writes past the
    // buffer; a longer number would be cut.
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string percent(double share)
{
    // Takes a fraction, not a percentage: 0.125 becomes "12.5 %".
    return fixed(100.0 * share, 1) + " %";
}

// Fragments per window pixel, or a dash where not counted.
std::string perPixel(double value)
{
    return value < 0.0 ? "-" : fixed(value, 3);
}

// The fragments of the main view, summed over its parts: the pools' reflections draw elsewhere.
double mainView(const Anatomy& anatomy, double Anatomy::Row::*count)
{
    // Starts at -1 so that "nothing counted" stays distinct from a count of zero; perPixel() then
    // prints a dash.
    double sum = -1.0;
    for (const Anatomy::Row& row : anatomy.parts) {
        if (row.part.find("reflection") != std::string::npos || row.*count < 0.0)
            continue;
        // The first counted row replaces the -1 instead of adding to it: counts of 1.2, -1 and 0.3
        // give 1.5. The member pointer lets one loop serve all three kinds of count.
        sum = (sum < 0.0 ? 0.0 : sum) + row.*count;
    }
    return sum;
}

std::string csvField(const std::string& text)
{
    return text.find_first_of(",\"") == std::string::npos ? text : "\"" + text + "\"";
}

} // namespace

// Machine, options and anatomies are kept as references, so they must outlive the report; passing
// a temporary would leave it dangling. Only the timing is copied.
AnatomyReport::AnatomyReport(const MachineInfo& machineInfo, const BenchOptions& benchOptions,
                             const std::vector<Anatomy>& measured, const RunTiming& runTiming)
    : machine(machineInfo), options(benchOptions), anatomies(measured), timing(runTiming)
{
}

ResultTable AnatomyReport::table(const Anatomy& anatomy)
{
    ResultTable table;
    table.header = {"part", "ms", "share", "rasterized", "passed depth", "visible"};
    for (const Anatomy::Row& row : anatomy.parts)
        table.rows.push_back({row.part, fixed(row.milliseconds, 2), percent(row.share), perPixel(row.rasterized),
                              perPixel(row.passed), perPixel(row.visible)});
    const double whole = anatomy.wholeMilliseconds;
    // Without a whole-frame time there is nothing to divide by, so the share becomes a dash. The
    // part rows above use the share already stored in them instead.
    auto shareOf = [whole](double ms) { return whole > 0.0 ? percent(ms / whole) : std::string("-"); };
    table.rows.push_back({"the rest: every part left out", fixed(anatomy.restMilliseconds, 2),
                          shareOf(anatomy.restMilliseconds), "", "", ""});
    // The sum need not equal the whole frame, as each part is timed on its own; its share shows
    // how far the two are apart, for example 105.0 % for 21 ms against 20 ms.
    const double sum = anatomy.sumOfParts() + anatomy.restMilliseconds;
    table.rows.push_back({"sum of the parts and the rest", fixed(sum, 2), shareOf(sum), "", "", ""});
    // The time covers the whole frame but the fragment columns leave the reflections out, as the
    // row's name says.
    table.rows.push_back({"whole frame (main view: fragments)", fixed(whole, 2), shareOf(whole),
                          perPixel(mainView(anatomy, &Anatomy::Row::rasterized)),
                          perPixel(mainView(anatomy, &Anatomy::Row::passed)),
                          perPixel(mainView(anatomy, &Anatomy::Row::visible))});
    // Tested before formatting, as shareOf() would turn the -1 of an unmeasured limit into a
    // negative percentage.
    table.rows.push_back({"limit: every visible pixel shaded once",
                          anatomy.limitMilliseconds < 0.0 ? "-" : fixed(anatomy.limitMilliseconds, 2),
                          anatomy.limitMilliseconds < 0.0 ? "-" : shareOf(anatomy.limitMilliseconds), "", "", ""});
    table.rows.push_back({"the pass as played", fixed(anatomy.passMilliseconds, 2), shareOf(anatomy.passMilliseconds),
                          "", "", ""});
    return table;
}

std::string AnatomyReport::heading(const Anatomy& anatomy)
{
    return anatomy.workload + ", " + (anatomy.savings ? "with" : "without") + " the frame's savings: " +
           std::to_string(anatomy.frames) + " frames, fragments counted in " + std::to_string(anatomy.countedFrames) +
           " of them";
}

std::string AnatomyReport::settingsLine() const
{
    // Names only the first mode and the first culling setting, and needs both lists to be
    // non-empty: front() on an empty vector is undefined.
    return std::to_string(options.width) + "x" + std::to_string(options.height) + " window; " +
           Configuration::modeLabel(options.modes.front()) + ", culling " + (options.culling.front() ? "on" : "off") +
           "; parts timed by leaving each out of the same frame drawn again, median over the frames";
}

std::string AnatomyReport::text() const
{
    std::string out = "Machine:  " + machine.oneLine() + "\n";
    out += "Drawn on: " + machine.display + "; " + settingsLine() + "\n";
    out += "Timing:   " + BenchReport::timingLine(timing) + "\n";
    for (const Anatomy& anatomy : anatomies) {
        out += "\n" + heading(anatomy) + "\n";
        // An error does not end the section: the timing line follows in any case, and so does the
        // table if frames were measured before the failure.
        if (!anatomy.error.empty())
            out += "  FAILED: " + anatomy.error + "\n";
        out += "  timing: " + BenchReport::verdictText(anatomy.timing, "    ") + "\n";
        if (anatomy.frames > 0)
            out += table(anatomy).text("  ");
    }
    return out;
}

std::string AnatomyReport::markdown() const
{
    // The blank lines matter: Markdown would otherwise run the settings, headings and tables
    // together into one paragraph.
    std::string out = "Machine: " + machine.oneLine() + "\n\nDrawn on " + machine.display + "; " + settingsLine() +
                      ". Fragments are per window pixel.\n\nTiming: " + BenchReport::timingLine(timing) + ".\n";
    for (const Anatomy& anatomy : anatomies) {
        out += "\n**" + heading(anatomy) + "**\n\n";
        if (!anatomy.error.empty())
            out += "FAILED: " + anatomy.error + "\n\n";
        out += "Timing: " + BenchReport::verdictText(anatomy.timing, "- ") + ".\n\n";
        if (anatomy.frames > 0)
            out += table(anatomy).markdown();
    }
    return out;
}

std::string AnatomyReport::csv() const
{
    std::string out = "workload,savings,part,milliseconds,share,rasterized,passed,visible\n";
    for (const Anatomy& anatomy : anatomies) {
        // Workload and savings repeat on each row, so a row can be filtered or sorted without its
        // neighbours.
        const std::string start = csvField(anatomy.workload) + "," + (anatomy.savings ? "on" : "off") + ",";
        // Uncounted fragments appear as -1.0000, and the share is a fraction here, not a
        // percentage.
        for (const Anatomy::Row& row : anatomy.parts)
            out += start + csvField(row.part) + "," + fixed(row.milliseconds, 4) + "," + fixed(row.share, 4) + "," +
                   fixed(row.rasterized, 4) + "," + fixed(row.passed, 4) + "," + fixed(row.visible, 4) + "\n";
        // The pairs must all have one type for the braced list to compile, here a character
        // pointer and a double. The sum leaves the rest out, unlike the sum row of table(). The
        // four commas at the end leave share and the three counts empty, which keeps these rows at
        // the eight columns of the header.
        for (const auto& [name, ms] : {std::pair{"(whole frame)", anatomy.wholeMilliseconds},
                                       std::pair{"(rest)", anatomy.restMilliseconds},
                                       std::pair{"(sum of the parts)", anatomy.sumOfParts()},
                                       std::pair{"(limit)", anatomy.limitMilliseconds},
                                       std::pair{"(pass)", anatomy.passMilliseconds}})
            out += start + name + "," + fixed(ms, 4) + ",,,,\n";
    }
    return out;
}
