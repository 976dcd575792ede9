/*
 * Turns one run's entries and context into text for people. The table takes only entries that draw
 * figures and have timed frames, while validation and the cap count go over all of them. The full
 * report joins table, validation and conditions; the brief form tests the same conditions
 * separately, so a change to one belongs in both.
 */
#include "results/ResultSummary.h"

#include <algorithm>

namespace {

std::string fixed(double value, int decimals)
{
    return TextTable::number(value, decimals);
}

// An entry that was never checked passes here too, so it is not reported as a failure.
bool checkedWell(const ResultEntry& entry)
{
    return entry.validation != "failed";
}

int cappedEntries(const ResultFile& file)
{
    return static_cast<int>(std::count_if(file.entries.begin(), file.entries.end(),
                                          [](const ResultEntry& e) { return e.cappedByDisplay; }));
}

} // namespace

// Only a reference is kept, so the ResultFile must outlive this object.
ResultSummary::ResultSummary(const ResultFile& results) : file(results) {}

TextTable ResultSummary::fastestPaths() const
{
    TextTable table;
    table.header = {"workload", "run", "setting", "fastest path", "median", "slowest path", "vs fastest"};
    table.rightAligned = {false, false, false, false, true, false, true};
    // Groups keep the order in which their first usable entry appears, and that order becomes the
    // order of the rows.
    std::vector<std::string> groups;
    for (const ResultEntry& entry : file.entries)
        if (entry.drawsFigures && entry.frameMs.frames > 0 &&
            std::find(groups.begin(), groups.end(), entry.group()) == groups.end())
            groups.push_back(entry.group());
    for (const std::string& group : groups) {
        // The filter below matches the one that picked the groups, so each group finds at least
        // one entry and both pointers are set before they are read. Change the two filters
        // together.
        const ResultEntry* fastest = nullptr;
        const ResultEntry* slowest = nullptr;
        for (const ResultEntry& entry : file.entries) {
            if (entry.group() != group || !entry.drawsFigures || entry.frameMs.frames == 0)
                continue;
            // Strict comparisons keep the first of equal medians; a group's single entry is both
            // fastest and slowest.
            if (fastest == nullptr || entry.frameMs.median < fastest->frameMs.median)
                fastest = &entry;
            if (slowest == nullptr || entry.frameMs.median > slowest->frameMs.median)
                slowest = &entry;
        }
        // Medians of 2.0 and 5.0 ms give "2.50x"; a fastest median of 0 gives "0.00x" instead of a
        // division by zero.
        const double ratio = fastest->frameMs.median > 0.0 ? slowest->frameMs.median / fastest->frameMs.median : 0.0;
        table.rows.push_back({fastest->workload, fastest->kind, fastest->setting(), fastest->pathLabel,
                              fixed(fastest->frameMs.median, 2) + " ms", slowest->pathLabel,
                              fixed(ratio, 2) + "x"});
    }
    return table;
}

std::string ResultSummary::validationLine() const
{
    std::vector<std::string> failed;
    int checked = 0;
    for (const ResultEntry& entry : file.entries) {
        checked += entry.validation == "passed" ? 1 : 0;
        if (!checkedWell(entry))
            failed.push_back(entry.group() + ", " + entry.pathLabel);
    }
    // One failure outranks any number of passes. The total counts unchecked entries too: one
    // failure in four entries starts "Validation FAILED for 1 of 4:".
    if (!failed.empty()) {
        std::string line = "Validation FAILED for " + std::to_string(failed.size()) + " of " +
                           std::to_string(file.entries.size()) + ":";
        for (std::size_t i = 0; i < failed.size(); ++i)
            line += (i == 0 ? " " : "; ") + failed[i];
        return line;
    }
    if (checked == 0)
        return "Validation: not run.";
    return "Validation: passed: " + std::to_string(checked) +
           " configurations drew what mode 1 drew, within their tolerance.";
}

std::vector<std::string> ResultSummary::conditions() const
{
    std::vector<std::string> lines;
    const RunContext& c = file.context;
    if (c.renderer.softwareRasterizer)
        lines.push_back("The renderer, " + c.renderer.renderer +
                        ", is a software rasterizer: these figures say nothing of a graphics card.");
    const int capped = cappedEntries(file);
    // Either a capped entry or the context's own flag is enough. The rate is rounded to whole
    // hertz, so 59.94 reads as 60.
    if (capped > 0 || c.cappedByDisplay)
        lines.push_back("Frames pile up at the display's refresh (" + fixed(c.refreshHz, 0) + " Hz) in " +
                        std::to_string(capped) + " of " + std::to_string(file.entries.size()) +
                        " configurations: the swap interval asked for (" + std::to_string(c.swapIntervalAsked) +
                        ") was not honoured, and their figures show the display, not the path.");
    // Timing that was never checked adds no line.
    if (c.timingChecked && !c.timingTrusted) {
        std::string line = "The timing failed its own checks, so these figures are not to be trusted:";
        for (std::size_t i = 0; i < c.timingFailures.size(); ++i)
            line += (i == 0 ? " " : "; ") + c.timingFailures[i];
        lines.push_back(line);
    }
    return lines;
}

std::string ResultSummary::conditionsInBrief() const
{
    // Each piece opens with "; " so that the result can follow text already on the line; it stays
    // empty when nothing applies.
    std::string text;
    const RunContext& c = file.context;
    if (c.renderer.softwareRasterizer)
        text += "; software rasterizer: says nothing of a graphics card";
    if (cappedEntries(file) > 0 || c.cappedByDisplay)
        text += "; capped at " + fixed(c.refreshHz, 0) + " Hz by the display";
    // Last, since the failed checks' lines run on to the end.
    if (c.timingChecked && c.timingTrusted)
        text += "; timing checks hold";
    if (c.timingChecked && !c.timingTrusted) {
        text += "; TIMING NOT TO BE TRUSTED:";
        for (std::size_t i = 0; i < c.timingFailures.size(); ++i)
            text += (i == 0 ? " " : "; ") + c.timingFailures[i];
    }
    return text;
}

std::string ResultSummary::text(const std::string& indent) const
{
    std::string out;
    const TextTable table = fastestPaths();
    // Without rows the header is left out as well; the validation line is written either way.
    if (!table.empty())
        out += table.text(indent);
    out += indent + validationLine() + "\n";
    for (const std::string& line : conditions())
        out += indent + line + "\n";
    return out;
}
