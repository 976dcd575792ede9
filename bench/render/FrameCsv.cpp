/*
 * Writes the measured frames as CSV text, one line per frame under a single header line. What is
 * the same for a whole run is put together once as a prefix, and the frame's own numbers are
 * appended to it. The column list and the order in which text() joins the fields must be changed
 * together, as nothing else ties them.
 */
#include "FrameCsv.h"

#include <cstdio>

namespace {

// Level names come from file names: quote them when they hold a separator or a quote.
std::string csvField(const std::string& text)
{
    if (text.find_first_of(",\"\n\r") == std::string::npos)
        return text;
    std::string quoted = "\"";
    // Quotes inside are doubled: a"b,c becomes "a""b,c".
    for (char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

} // namespace

const std::vector<std::string>& FrameCsv::columns()
{
    static const std::vector<std::string> names{"level", "run", "mode", "mode_name", "culling", "extra_monsters",
                                                "monsters", "frame", "milliseconds", "triangles", "vertices",
                                                "cpu_milliseconds", "minor_faults", "gpu_milliseconds"};
    return names;
}

std::string FrameCsv::text(const std::vector<LevelResults>& levels)
{
    std::string out;
    for (std::size_t c = 0; c < columns().size(); ++c)
        out += (c == 0 ? "" : ",") + columns()[c];
    out += "\n";
    for (const LevelResults& level : levels) {
        for (const MeasuredRun& run : level.runs) {
            const Configuration& c = run.configuration;
            // Ends with a comma, so the frame number follows directly. A demo level is marked
            // "demo" whatever its configuration's run says.
            const std::string prefix = csvField(level.name) + "," +
                                       (level.demo ? "demo" : c.run == Configuration::Run::Modes ? "modes" : "scaling") + "," +
                                       pathToken(c.mode) + "," + pathName(c.mode) + "," + (c.culling ? "on" : "off") + "," +
                                       std::to_string(c.extraMonsters) + "," + std::to_string(run.monsters) + ",";
            // Frame numbers start again from 0 in each run.
            for (std::size_t f = 0; f < run.frames.size(); ++f) {
                const FrameTiming& frame = run.frames[f];
                char numbers[160];
                std::snprintf(numbers, sizeof numbers, "%zu,%.4f,%d,%d,%.4f,%ld,", f, frame.milliseconds,
                              frame.stats.triangles, frame.stats.vertices, frame.cpuMilliseconds, frame.minorFaults);
                // A negative GPU time means there is no reading; the field then stays empty after
                // the last comma, which keeps the number of columns equal and cannot be mistaken
                // for 0 ms.
                char gpu[32] = "";
                if (frame.gpuMilliseconds >= 0.0)
                    std::snprintf(gpu, sizeof gpu, "%.4f", frame.gpuMilliseconds);
                out += prefix + numbers + gpu + "\n";
            }
        }
    }
    return out;
}
