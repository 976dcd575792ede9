/*
 * Turns the measured runs of a level into rows of text cells. A static builder fixes the header
 * first, then passes one group of comparable runs at a time to addRuns, which reads that header to
 * decide which optional cells a row gets. Header and rows must therefore keep the same column
 * order. The finished table is laid out by TextTable, as padded text or as Markdown.
 */
#include "ResultTable.h"

#include "RunSummary.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string fixed(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Thousands separated by blanks: "12 345".
std::string grouped(long long value)
{
    std::string digits = std::to_string(value < 0 ? -value : value);
    // Works from the right so that the remaining positions stay valid: 1234567 has 7 digits, so
    // blanks go in at 4 and then at 1, giving "1 234 567". Stopping above 0 keeps "123" without a
    // leading blank.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<std::size_t>(i), " ");
    return value < 0 ? "-" + digits : digits;
}

// Every column but the mode and the culling setting holds numbers.
bool isNumberColumn(const std::string& header)
{
    // The rounds column holds a list of numbers in one cell, so it is treated as text too.
    return header != "mode" && header != "culling" && header != "median ms by round";
}

// "16.2 16.9 16.4": the medians of the rounds in their order.
std::string byRound(const std::vector<double>& medians)
{
    std::string out;
    for (double ms : medians)
        out += (out.empty() ? "" : " ") + fixed(ms, 1);
    return out.empty() ? "-" : out;
}

const char* const GpuColumn = "GPU ms";

// The columns every table of runs has, the first one named `first`; the GPU column when any run of the
// level has a GPU time.
std::vector<std::string> runColumns(const std::string& first, const LevelResults& level)
{
    std::vector<std::string> header{"mode", first, "monsters", "triangles/frame", "median ms", "p95 ms", "fps",
                                    "Mtris/s", "vs immediate", "of best", "CPU ms", "faults/frame"};
    // One known GPU time anywhere in the level adds the column for all its rows; runs without one
    // then show "-".
    bool gpu = false;
    for (const MeasuredRun& run : level.runs)
        for (const FrameTiming& frame : run.frames)
            gpu = gpu || frame.gpuMilliseconds >= 0.0;
    // Lands before "CPU ms" and "faults/frame", the last two entries at this point; addRuns places
    // its cell by the same offset.
    if (gpu)
        header.insert(header.end() - 2, GpuColumn);
    return header;
}

} // namespace

void ResultTable::addRuns(const std::vector<const MeasuredRun*>& runs, const MeasuredRun* immediate,
                          const std::string& culling)
{
    // The best rate is taken within this group only, so a run is compared with runs of the same
    // culling setting or extra count.
    const double best = RunSummary::bestRateOf(runs);
    for (const MeasuredRun* run : runs) {
        const RunSummary s = RunSummary::of(*run, immediate, best);
        // Adding 0.5 before the cast rounds to the nearest whole number: a mean of 1234.5
        // triangles is shown as "1 235".
        rows.push_back({Configuration::modeLabel(run->configuration.mode), culling, std::to_string(run->monsters),
                        grouped(static_cast<long long>(s.trianglesPerFrame + 0.5)), fixed(s.medianMilliseconds, 2),
                        fixed(s.p95Milliseconds, 2), fixed(s.framesPerSecond, 1), fixed(s.megaTrianglesPerSecond, 2),
                        s.relativeSpeed > 0.0 ? fixed(s.relativeSpeed, 2) + "x" : "-",
                        s.ofBest > 0.0 ? fixed(100.0 * s.ofBest, 0) + " %" : "-", fixed(s.cpuMilliseconds, 1),
                        grouped(static_cast<long long>(s.faultsPerFrame + 0.5))});
        if (std::find(header.begin(), header.end(), GpuColumn) != header.end())
            rows.back().insert(rows.back().end() - 2, s.gpuMilliseconds >= 0.0 ? fixed(s.gpuMilliseconds, 2) : "-");
        // Must follow the GPU insertion, which counts its place back from the end of the row.
        if (header.back() == "median ms by round")
            rows.back().push_back(byRound(run->roundMedians));
    }
}

ResultTable ResultTable::modeRuns(const LevelResults& level, const std::vector<bool>& culling,
                                  const std::vector<DrawPath>& modes)
{
    ResultTable table;
    table.header = runColumns("culling", level);
    if (level.demoRounds > 1)
        table.header.push_back("median ms by round");
    for (bool on : culling) {
        std::vector<const MeasuredRun*> runs;
        for (DrawPath mode : modes)
            if (const MeasuredRun* run = level.find(Configuration::Run::Modes, mode, on, 0))
                runs.push_back(run);
        // The baseline is looked up in the level, not in `runs`, so a measured immediate run
        // serves for the relative speed even when `modes` leaves it out.
        table.addRuns(runs, level.find(Configuration::Run::Modes, DrawPath::Immediate, on, 0), on ? "on" : "off");
    }
    return table;
}

ResultTable ResultTable::scalingRuns(const LevelResults& level, const std::vector<int>& counts,
                                     const std::vector<DrawPath>& modes)
{
    ResultTable table;
    table.header = runColumns("extra", level);
    for (int count : counts) {
        std::vector<const MeasuredRun*> runs;
        for (DrawPath mode : modes)
            if (const MeasuredRun* run = level.findScaling(mode, count))
                runs.push_back(run);
        table.addRuns(runs, level.findScaling(DrawPath::Immediate, count), std::to_string(count));
    }
    return table;
}

TextTable ResultTable::cells() const
{
    TextTable table;
    table.header = header;
    table.rows = rows;
    for (const std::string& column : header)
        table.rightAligned.push_back(isNumberColumn(column));
    return table;
}

std::string ResultTable::text(const std::string& indent) const
{
    return cells().text(indent);
}

std::string ResultTable::markdown() const
{
    return cells().markdown();
}
