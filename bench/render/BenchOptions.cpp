#include "BenchOptions.h"

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>

namespace {

constexpr int MaxFrames = 1000000;
constexpr int MinWindowSide = 256; // the healing pools copy their 256 x 256 reflections from the frame
constexpr int MaxWindowSide = 8192;
constexpr int MaxExtraMonsters = 100000;

// A whole decimal number in [low, high]; no sign, blanks or trailing characters.
bool readInt(const std::string& text, long low, long high, long& value)
{
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    errno = 0;
    value = std::strtol(text.c_str(), nullptr, 10);
    return errno == 0 && value >= low && value <= high;
}

std::vector<std::string> splitList(const std::string& text)
{
    std::vector<std::string> items;
    std::string item;
    std::istringstream in(text);
    while (std::getline(in, item, ','))
        items.push_back(item);
    if (!text.empty() && text.back() == ',')
        items.emplace_back();
    return items;
}

bool readModes(const std::string& text, std::vector<DrawPath>& modes)
{
    modes.clear();
    for (const std::string& item : splitList(text)) {
        DrawPath mode = DrawPath::Immediate;
        if (!readPathToken(item, mode))
            return false;
        for (DrawPath seen : modes)
            if (seen == mode)
                return false;
        modes.push_back(mode);
    }
    return !modes.empty();
}

// on, off or both, as the settings to measure
bool readSettings(const std::string& text, std::vector<bool>& settings)
{
    if (text == "on")
        settings = {true};
    else if (text == "off")
        settings = {false};
    else if (text == "both")
        settings = {true, false};
    else
        return false;
    return true;
}

bool readSize(const std::string& text, int& width, int& height)
{
    const std::size_t x = text.find('x');
    long w = 0;
    long h = 0;
    if (x == std::string::npos || !readInt(text.substr(0, x), MinWindowSide, MaxWindowSide, w) ||
        !readInt(text.substr(x + 1), MinWindowSide, MaxWindowSide, h))
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// "none" or a list of distinct counts in increasing order.
bool readScaling(const std::string& text, std::vector<int>& counts)
{
    counts.clear();
    if (text == "none")
        return true;
    for (const std::string& item : splitList(text)) {
        long value = 0;
        if (!readInt(item, 0, MaxExtraMonsters, value) || (!counts.empty() && value <= counts.back()))
            return false;
        counts.push_back(static_cast<int>(value));
    }
    return !counts.empty();
}

using ValueReader = std::function<bool(const std::string&, BenchOptions&)>;

ValueReader intoInt(int BenchOptions::*field, long low, long high)
{
    return [=](const std::string& text, BenchOptions& options) {
        long value = 0;
        if (!readInt(text, low, high, value))
            return false;
        options.*field = static_cast<int>(value);
        return true;
    };
}

// Options that take a value, with the description of a good value for the error message.
struct ValueOption {
    ValueReader read;
    const char* expected;
};

const std::map<std::string, ValueOption>& valueOptions()
{
    static const std::map<std::string, ValueOption> table{
        {"--level",
         {[](const std::string& text, BenchOptions& o) {
              o.levels.push_back(text);
              return !text.empty();
          },
          "a level file or a level number"}},
        {"--frames", {intoInt(&BenchOptions::frames, 1, MaxFrames), "a whole number from 1"}},
        {"--warmup", {intoInt(&BenchOptions::warmup, 0, MaxFrames), "a whole number from 0"}},
        {"--validate-frames", {intoInt(&BenchOptions::validateFrames, 1, MaxFrames), "a whole number from 1"}},
        {"--modes",
         {[](const std::string& text, BenchOptions& o) { return readModes(text, o.modes); },
          "distinct render modes from 1 to 5 or reference paths indexed and shader, comma-separated"}},
        {"--culling",
         {[](const std::string& text, BenchOptions& o) { return readSettings(text, o.culling); },
          "on, off or both"}},
        {"--savings",
         {[](const std::string& text, BenchOptions& o) { return readSettings(text, o.savings); }, "on, off or both"}},
        {"--size",
         {[](const std::string& text, BenchOptions& o) { return readSize(text, o.width, o.height); },
          "WIDTHxHEIGHT, each from 256 to 8192"}},
        {"--scaling",
         {[](const std::string& text, BenchOptions& o) { return readScaling(text, o.scaling); },
          "increasing monster counts, comma-separated, or none"}},
        {"--demo",
         {[](const std::string& text, BenchOptions& o) {
              o.demoFile = text;
              return !text.empty();
          },
          "a demo file"}},
        {"--passes", {intoInt(&BenchOptions::passes, 1, MaxFrames), "a whole number from 1"}},
        {"--rounds", {intoInt(&BenchOptions::rounds, 1, 100), "a whole number from 1 to 100"}},
        {"--out",
         {[](const std::string& text, BenchOptions& o) {
              o.outputFolder = text;
              return !text.empty();
          },
          "a folder"}},
        {"--frame-floor",
         {[](const std::string& text, BenchOptions& o) {
              char* end = nullptr;
              o.frameFloor = std::strtod(text.c_str(), &end);
              return !text.empty() && *end == '\0' && text.find_first_not_of("0123456789.") == std::string::npos &&
                     o.frameFloor > 0.0;
          },
          "milliseconds above 0"}},
        {"--seed",
         {[](const std::string& text, BenchOptions& o) {
              long value = 0;
              if (!readInt(text, 0, 2147483647L, value))
                  return false;
              o.seed = static_cast<unsigned>(value);
              return true;
          },
          "a whole number from 0"}},
    };
    return table;
}

const std::map<std::string, std::function<void(BenchOptions&)>>& flagOptions()
{
    static const std::map<std::string, std::function<void(BenchOptions&)>> table{
        {"--validate-only", [](BenchOptions& o) { o.measure = false; o.validate = true; }},
        {"--no-validate", [](BenchOptions& o) { o.validate = false; }},
        {"--xvfb", [](BenchOptions& o) { o.ownDisplay = true; }},
        {"--pictures", [](BenchOptions& o) { o.pictures = true; }},
        {"--blend", [](BenchOptions& o) { o.blend = true; }},
        {"--anatomy", [](BenchOptions& o) { o.anatomy = true; }},
        {"--help", [](BenchOptions& o) { o.help = true; }},
        {"-h", [](BenchOptions& o) { o.help = true; }},
    };
    return table;
}

} // namespace

ParsedOptions parseBenchOptions(const std::vector<std::string>& arguments)
{
    ParsedOptions parsed;
    BenchOptions& options = parsed.options;
    bool pathsGiven = false;
    bool cullingGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::string value;
        bool inlineValue = false;
        const std::size_t equals = name.find('=');
        if (name.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
            inlineValue = true;
        }
        const auto flag = flagOptions().find(name);
        if (flag != flagOptions().end() && !inlineValue) {
            flag->second(options);
            continue;
        }
        const auto option = valueOptions().find(name);
        if (option == valueOptions().end()) {
            parsed.error = "unknown option '" + arguments[i] + "'";
            return parsed;
        }
        if (!inlineValue) {
            if (i + 1 >= arguments.size()) {
                parsed.error = name + " needs a value: " + option->second.expected;
                return parsed;
            }
            value = arguments[++i];
        }
        if (!option->second.read(value, options)) {
            parsed.error = "bad value '" + value + "' for " + name + ": expected " + option->second.expected;
            return parsed;
        }
        pathsGiven = pathsGiven || name == "--modes";
        cullingGiven = cullingGiven || name == "--culling";
    }
    // The anatomy takes the game's own frame apart unless told otherwise.
    if (options.anatomy && !pathsGiven)
        options.modes = {DrawPath::DisplayLists};
    if (options.anatomy && !cullingGiven)
        options.culling = {true};
    if (options.levels.empty() && options.demoFile.empty())
        options.levels.push_back("1");
    parsed.ok = true;
    return parsed;
}

std::string benchUsageLine()
{
    return "usage: dunmor-bench [--level FILE|N]... [--frames N] [--warmup N] [--modes 1,2,3,4,5,indexed,shader] "
           "[--culling on|off|both] [--size WxH] [--scaling N,N,...|none] [--demo FILE] [--passes N] [--rounds N] [--blend] "
           "[--out DIR] [--seed N] [--validate-frames N] [--validate-only] [--no-validate] [--pictures] [--xvfb] "
           "[--anatomy] [--savings on|off|both] [--frame-floor MS] [--help]";
}

std::string benchHelpText()
{
    const BenchOptions d;
    std::ostringstream text;
    text << benchUsageLine() << "\n\n"
         << "Draws the same frames of a level in every render mode and culling setting with the game's own\n"
         << "frame code and reports frame times, triangle rates and load figures.\n\n"
         << "  --level FILE|N       level file, or N for the staged CastleLevelN.txt; repeatable (default 1)\n"
         << "  --frames N           measured frames per configuration (default " << d.frames << ")\n"
         << "  --warmup N           frames drawn before measuring (default " << d.warmup << ")\n"
         << "  --modes LIST         render modes: 1 immediate, 2 vertex arrays, 3 buffer objects,\n"
         << "                       4 display lists, 5 no model geometry; reference paths: indexed (one\n"
         << "                       buffer per key frame, 16-bit indices), shader (GLSL, two key frames\n"
         << "                       blended) (default 1,2,3,4,5,indexed,shader)\n"
         << "  --culling on|off|both  frustum culling settings to measure (default both)\n"
         << "  --size WxH           window size in pixels (default " << d.width << "x" << d.height << ")\n"
         << "  --scaling LIST|none  extra monsters for the scaling run, culling off (default 0,50,200,800)\n"
         << "  --demo FILE          also replay the demo as a workload, whole, once per configuration;\n"
         << "                       alone (without --level) it is the only workload\n"
         << "  --passes N           replay only the first N passes of the demo (default all)\n"
         << "  --rounds N           replay the demo N times per configuration, every round in the reverse order\n"
         << "                       of the one before; a pass's time is the median of its rounds (default "
         << d.rounds << ")\n"
         << "  --blend              the shader path blends each key frame into the next by time\n"
         << "  --out DIR            folder for frames.csv, results.md and the charts (default " << d.outputFolder
         << ")\n"
         << "  --seed N             seed of the random generator (default " << d.seed << ")\n"
         << "  --validate-frames N  frames compared pixel by pixel across modes 1 to 4 (default "
         << d.validateFrames << ")\n"
         << "  --validate-only      compare the modes and stop; --no-validate skips the comparison\n"
         << "  --pictures           save the compared frames of mode 1 as PNG files in the output folder\n"
         << "  --xvfb               draw on a private virtual display even when DISPLAY is set\n"
         << "  --anatomy            take the frame apart instead: what each part of it costs (each left out in\n"
         << "                       turn from the same frame drawn again) and its fragments per pixel, on the\n"
         << "                       camera walk (--frames frames) and the demo (--frames passes spread over\n"
         << "                       it), in the first of --modes and --culling (default 4 and on)\n"
         << "  --savings on|off|both  take apart the frame with its savings (off-screen pool reflections, none\n"
         << "                       for a pool out of view, no surface out of view), without them, or both\n"
         << "                       (default on)\n"
         << "  --frame-floor MS     the timing checks fail for any frame faster than MS milliseconds (default:\n"
         << "                       what reading back one pixel costs, measured at the start)\n";
    return text.str();
}
