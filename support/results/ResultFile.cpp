/*
 * Turns a run's results into JSON text and back. Writing goes from json() through contextJson()
 * and entryJson() to WholeFile; reading goes from read() through readText() and parse() to
 * readContext() and readEntry(), which take their fields through one shared FieldReader. The two
 * directions must name the same keys and agree on what null means. Failures come back as text, an
 * empty string meaning success, and the caller's ResultFile is changed only once the whole text
 * has been read without a problem.
 */
#include "results/ResultFile.h"

#include "results/WholeFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

namespace {

using Json = nlohmann::ordered_json;

// A result file is a few hundred kilobytes; anything this large is something else.
constexpr std::uintmax_t LargestFile = 256u * 1024u * 1024u;

// Four decimals: a tenth of a microsecond in milliseconds. Not-a-number, which JSON cannot hold, as 0.
double rounded(double value)
{
    // Scaling by 1e4, rounding and scaling back keeps four places: 16.666666 becomes 166666.66,
    // then 166667, then 16.6667. Infinities are written as 0 too.
    return std::isfinite(value) ? std::round(value * 1e4) / 1e4 : 0.0;
}

Json numbers(const std::vector<double>& values)
{
    Json array = Json::array();
    for (double value : values)
        array.push_back(rounded(value));
    return array;
}

// A frame whose time is not known (negative) as null.
Json knownNumbers(const std::vector<double>& values)
{
    // Null keeps the frame's place in the list, so {2.5, -1} is written as [2.5,null] and its
    // length still equals the frame count. Not-a-number fails the test as well and also becomes
    // null.
    Json array = Json::array();
    for (double value : values)
        array.push_back(value >= 0.0 ? Json(rounded(value)) : Json(nullptr));
    return array;
}

// A rate of 0 means no cap was found and is written as null; optionalNumber() turns it back into
// 0.
Json optionalHz(double hz)
{
    return hz > 0.0 ? Json(rounded(hz)) : Json(nullptr);
}

// Each key here is asked for by readMilliseconds(), where none is optional. The frame count is not
// among them: entryJson() puts it beside frame_ms and inside gpu_ms.
Json millisecondFigures(const FrameStatistics& s)
{
    return Json{{"mean", rounded(s.mean)},     {"median", rounded(s.median)}, {"min", rounded(s.minimum)},
                {"max", rounded(s.maximum)},   {"stddev", rounded(s.deviation)}, {"p95", rounded(s.p95)},
                {"p99", rounded(s.p99)}};
}

Json contextJson(const RunContext& c)
{
    // Null records that no timing check was made, which is different from a check that failed;
    // readContext() tells them apart by it.
    Json timing = nullptr;
    if (c.timingChecked)
        timing = Json{{"trusted", c.timingTrusted}, {"failed", c.timingFailures}};
    // ordered_json keeps the keys in the order given here, so the layout of the file follows this
    // list. readContext() requires all of them but refresh_hz and timing_checks, which may be null
    // or absent.
    return Json{{"program", c.program},
                {"dunmor_version", c.dunmorVersion},
                {"revision", c.revision},
                {"date_utc", c.dateUtc},
                {"command_line", c.commandLine},
                {"standard_run", c.standardRun},
                {"settings", c.settings},
                {"system",
                 {{"name", c.system.system},
                  {"release", c.system.release},
                  {"description", c.system.description},
                  {"processor", c.system.processor},
                  {"cores", c.system.cores},
                  {"usable_cores", c.system.usableCores},
                  {"memory_bytes", c.system.memoryBytes}}},
                {"gl",
                 {{"vendor", c.renderer.vendor},
                  {"renderer", c.renderer.renderer},
                  {"version", c.renderer.version},
                  {"software_rasterizer", c.renderer.softwareRasterizer}}},
                {"display", c.display},
                {"window", {{"width", c.windowWidth}, {"height", c.windowHeight}}},
                {"swap_interval_asked", c.swapIntervalAsked},
                {"buffers_swapped", c.buffersSwapped},
                {"capped_by_display", c.cappedByDisplay},
                {"refresh_hz", optionalHz(c.refreshHz)},
                {"timing_checks", timing}};
}

Json entryJson(const ResultEntry& e)
{
    // gpu_ms and memory_bytes start as null to hold their places among the ordered keys; the
    // assignments further down replace the value where it stands. The frame time lists have no
    // such placeholder and are absent when empty.
    Json entry{{"workload", e.workload},
               {"kind", e.kind},
               {"path", e.path},
               {"path_name", e.pathName},
               {"path_label", e.pathLabel},
               {"draws_figures", e.drawsFigures},
               {"culling", e.culling},
               {"extra_monsters", e.extraMonsters},
               {"monsters", e.monsters},
               {"frames", e.frameMs.frames},
               {"frame_ms", millisecondFigures(e.frameMs)},
               {"fps", rounded(e.frameMs.framesPerSecond)},
               {"low_1_percent_fps", rounded(e.frameMs.low1PercentFps)},
               {"low_0_1_percent_fps", rounded(e.frameMs.low01PercentFps)},
               {"triangles_per_frame", rounded(e.trianglesPerFrame)},
               {"triangles_per_second", std::round(e.trianglesPerSecond)},
               {"cpu_ms_per_frame", rounded(e.cpuMsPerFrame)},
               {"gpu_ms", nullptr},
               {"memory_bytes", nullptr},
               {"validation", e.validation},
               {"validation_detail", e.validationDetail},
               {"capped_by_display", e.cappedByDisplay},
               {"refresh_hz", optionalHz(e.refreshHz)}};
    if (e.gpuMs) {
        entry["gpu_ms"] = millisecondFigures(*e.gpuMs);
        // The GPU count can be smaller than the entry's own, since frames without a GPU time are
        // left out of these statistics: 100 frames of which 3 gave none are written as 97.
        entry["gpu_ms"]["frames"] = e.gpuMs->frames;
    }
    if (e.memory)
        entry["memory_bytes"] = Json{{"cpu_meshes", e.memory->cpuMeshes},
                                     {"buffer_objects", e.memory->bufferObjects},
                                     {"display_lists", e.memory->displayLists},
                                     {"total", e.memory->total()}};
    if (!e.frameTimes.empty())
        entry["frame_times_ms"] = numbers(e.frameTimes);
    if (!e.gpuFrameTimes.empty())
        entry["gpu_frame_times_ms"] = knownNumbers(e.gpuFrameTimes);
    return entry;
}

// Takes fields out of a parsed file, keeping the first field that is missing or of the wrong type.
class FieldReader {
public:
    // Whether no field has failed so far. The first failure lasts: from then on member() returns
    // null and the reading methods give empty, false or zero values, so callers can read on and
    // ask once at the end.
    bool ok() const { return problem.empty(); }
    const std::string& error() const { return problem; }

    // The member `key` of the object at `where` (empty: the top); null when missing, which is an error
    // unless it is optional, and for an optional one also when it is null.
    const Json* member(const Json& object, const char* key, const std::string& where, bool optional = false)
    {
        if (!ok())
            return nullptr;
        if (!object.is_object()) {
            fail(where + " is not an object");
            return nullptr;
        }
        const auto found = object.find(key);
        // Null counts as absent only for an optional member. For a required one the null itself is
        // returned, and a type test further on rejects it.
        if (found == object.end() || (optional && found->is_null())) {
            if (!optional)
                fail(name(where, key) + " is missing");
            return nullptr;
        }
        return &*found;
    }

    // Builds the path shown in error messages, such as entries[2].gpu_ms.mean, or the bare key at
    // the top of the document.
    static std::string name(const std::string& where, const char* key)
    {
        return where.empty() ? std::string(key) : where + "." + key;
    }

    // The pattern of the readers for required fields: a null from member() means a failure is
    // already recorded, so after the type test ok() is true only when there is a value of the
    // right type to take.
    std::string text(const Json& object, const char* key, const std::string& where)
    {
        const Json* value = member(object, key, where);
        if (value != nullptr && !value->is_string())
            fail(name(where, key) + " is not a string");
        return ok() ? value->get<std::string>() : std::string();
    }

    double number(const Json& object, const char* key, const std::string& where)
    {
        const Json* value = member(object, key, where);
        if (value != nullptr && !value->is_number())
            fail(name(where, key) + " is not a number");
        return ok() ? value->get<double>() : 0.0;
    }

    // A number that may be null: 0 then.
    double optionalNumber(const Json& object, const char* key, const std::string& where)
    {
        // A null pointer here may mean an absent field rather than a failure, so ok() alone is not
        // enough before the value is used.
        const Json* value = member(object, key, where, true);
        if (value != nullptr && !value->is_number())
            fail(name(where, key) + " is neither a number nor null");
        return ok() && value != nullptr ? value->get<double>() : 0.0;
    }

    // Accepts an integer from low to high, both included. A number written with a decimal point,
    // such as 8.0, is refused, and so is -1 where low is 0. After a refusal the result is 0, which
    // the callers can cast without loss.
    long long whole(const Json& object, const char* key, const std::string& where, long long low, long long high)
    {
        const Json* value = member(object, key, where);
        if (value != nullptr && !value->is_number_integer())
            fail(name(where, key) + " is not a whole number");
        const long long n = ok() ? value->get<long long>() : 0;
        if (ok() && (n < low || n > high))
            fail(name(where, key) + " is out of range: " + std::to_string(n));
        return ok() ? n : 0;
    }

    bool flag(const Json& object, const char* key, const std::string& where)
    {
        const Json* value = member(object, key, where);
        if (value != nullptr && !value->is_boolean())
            fail(name(where, key) + " is not true or false");
        return ok() && value->get<bool>();
    }

    std::vector<std::string> texts(const Json& object, const char* key, const std::string& where)
    {
        std::vector<std::string> out;
        const Json* value = member(object, key, where);
        if (value != nullptr && !value->is_array())
            fail(name(where, key) + " is not a list");
        // The ok() in the loop condition does two jobs: it keeps a null or non-list value from
        // being used, and it stops the loop at the first element of the wrong type.
        for (std::size_t i = 0; ok() && i < value->size(); ++i) {
            if (!(*value)[i].is_string())
                fail(name(where, key) + "[" + std::to_string(i) + "] is not a string");
            else
                out.push_back((*value)[i].get<std::string>());
        }
        return out;
    }

    // A list of numbers that may be absent.
    // A list of numbers; with `unknown`, null stands for a value not known, read as `unknown`.
    std::vector<double> optionalNumbers(const Json& object, const char* key, const std::string& where,
                                        std::optional<double> unknown = std::nullopt)
    {
        std::vector<double> out;
        const Json* value = member(object, key, where, true);
        if (value == nullptr)
            return out;
        if (!value->is_array())
            fail(name(where, key) + " is not a list");
        for (std::size_t i = 0; ok() && i < value->size(); ++i) {
            // A null element is taken only when the caller gave a value for it: [2.5,null] with -1
            // reads as {2.5, -1}, and without one the null is an error.
            if ((*value)[i].is_null() && unknown)
                out.push_back(*unknown);
            else if (!(*value)[i].is_number())
                fail(name(where, key) + "[" + std::to_string(i) + "] is not a number" + (unknown ? " or null" : ""));
            else
                out.push_back((*value)[i].get<double>());
        }
        return out;
    }

    void fail(const std::string& text)
    {
        if (problem.empty())
            problem = text;
    }

private:
    std::string problem;
};

// The upper limit for values that are cast to int below; a larger one is refused by whole() rather
// than changed by the cast.
constexpr long long MostCount = 2147483647LL;

FrameStatistics readMilliseconds(FieldReader& in, const Json& figures, const std::string& where)
{
    FrameStatistics s;
    s.mean = in.number(figures, "mean", where);
    s.median = in.number(figures, "median", where);
    s.minimum = in.number(figures, "min", where);
    s.maximum = in.number(figures, "max", where);
    s.deviation = in.number(figures, "stddev", where);
    s.p95 = in.number(figures, "p95", where);
    s.p99 = in.number(figures, "p99", where);
    return s;
}

RunContext readContext(FieldReader& in, const Json& c)
{
    const std::string where = "context";
    RunContext context;
    context.program = in.text(c, "program", where);
    context.dunmorVersion = in.text(c, "dunmor_version", where);
    context.revision = in.text(c, "revision", where);
    context.dateUtc = in.text(c, "date_utc", where);
    context.commandLine = in.texts(c, "command_line", where);
    context.standardRun = in.flag(c, "standard_run", where);
    context.settings = in.text(c, "settings", where);
    // The block is skipped only after member() has recorded a failure, so a file without the
    // object still ends in an error, not in a context with default values.
    if (const Json* system = in.member(c, "system", where)) {
        const std::string at = where + ".system";
        context.system.system = in.text(*system, "name", at);
        context.system.release = in.text(*system, "release", at);
        context.system.description = in.text(*system, "description", at);
        context.system.processor = in.text(*system, "processor", at);
        context.system.cores = static_cast<int>(in.whole(*system, "cores", at, 0, MostCount));
        context.system.usableCores = static_cast<int>(in.whole(*system, "usable_cores", at, 0, MostCount));
        // Memory goes up to LLONG_MAX instead of MostCount, as byte counts pass 2147483647 at 2
        // GiB.
        context.system.memoryBytes = static_cast<std::uint64_t>(in.whole(*system, "memory_bytes", at, 0, LLONG_MAX));
    }
    if (const Json* gl = in.member(c, "gl", where)) {
        const std::string at = where + ".gl";
        context.renderer.vendor = in.text(*gl, "vendor", at);
        context.renderer.renderer = in.text(*gl, "renderer", at);
        context.renderer.version = in.text(*gl, "version", at);
        context.renderer.softwareRasterizer = in.flag(*gl, "software_rasterizer", at);
    }
    context.display = in.text(c, "display", where);
    if (const Json* window = in.member(c, "window", where)) {
        context.windowWidth = static_cast<int>(in.whole(*window, "width", where + ".window", 0, MostCount));
        context.windowHeight = static_cast<int>(in.whole(*window, "height", where + ".window", 0, MostCount));
    }
    context.swapIntervalAsked = static_cast<int>(in.whole(c, "swap_interval_asked", where, -MostCount, MostCount));
    context.buffersSwapped = in.flag(c, "buffers_swapped", where);
    context.cappedByDisplay = in.flag(c, "capped_by_display", where);
    context.refreshHz = in.optionalNumber(c, "refresh_hz", where);
    // Null or absent means the timing was not checked, and the timing fields keep their defaults.
    if (const Json* timing = in.member(c, "timing_checks", where, true)) {
        context.timingChecked = true;
        context.timingTrusted = in.flag(*timing, "trusted", where + ".timing_checks");
        context.timingFailures = in.texts(*timing, "failed", where + ".timing_checks");
    }
    return context;
}

ResultEntry readEntry(FieldReader& in, const Json& e, const std::string& where)
{
    ResultEntry entry;
    entry.workload = in.text(e, "workload", where);
    entry.kind = in.text(e, "kind", where);
    entry.path = in.text(e, "path", where);
    entry.pathName = in.text(e, "path_name", where);
    entry.pathLabel = in.text(e, "path_label", where);
    entry.drawsFigures = in.flag(e, "draws_figures", where);
    entry.culling = in.flag(e, "culling", where);
    entry.extraMonsters = static_cast<int>(in.whole(e, "extra_monsters", where, 0, MostCount));
    entry.monsters = static_cast<int>(in.whole(e, "monsters", where, 0, MostCount));
    // Kept in a variable because it is needed in three places: the frame statistics, the GPU count
    // when gpu_ms has none of its own, and the length check at the end.
    const auto frames = static_cast<std::size_t>(in.whole(e, "frames", where, 0, MostCount));
    if (const Json* figures = in.member(e, "frame_ms", where))
        entry.frameMs = readMilliseconds(in, *figures, where + ".frame_ms");
    entry.frameMs.frames = frames;
    entry.frameMs.framesPerSecond = in.number(e, "fps", where);
    entry.frameMs.low1PercentFps = in.number(e, "low_1_percent_fps", where);
    entry.frameMs.low01PercentFps = in.number(e, "low_0_1_percent_fps", where);
    entry.trianglesPerFrame = in.number(e, "triangles_per_frame", where);
    entry.trianglesPerSecond = in.number(e, "triangles_per_second", where);
    entry.cpuMsPerFrame = in.number(e, "cpu_ms_per_frame", where);
    if (const Json* gpu = in.member(e, "gpu_ms", where, true)) {
        entry.gpuMs = readMilliseconds(in, *gpu, where + ".gpu_ms");
        entry.gpuMs->frames = frames;
        if (in.member(*gpu, "frames", where + ".gpu_ms", true) != nullptr)
            entry.gpuMs->frames = static_cast<std::size_t>(in.whole(*gpu, "frames", where + ".gpu_ms", 0, MostCount));
    }
    if (const Json* memory = in.member(e, "memory_bytes", where, true)) {
        const std::string at = where + ".memory_bytes";
        PathMemoryBytes bytes;
        bytes.cpuMeshes = static_cast<std::uint64_t>(in.whole(*memory, "cpu_meshes", at, 0, LLONG_MAX));
        bytes.bufferObjects = static_cast<std::uint64_t>(in.whole(*memory, "buffer_objects", at, 0, LLONG_MAX));
        bytes.displayLists = static_cast<std::uint64_t>(in.whole(*memory, "display_lists", at, 0, LLONG_MAX));
        entry.memory = bytes;
    }
    entry.validation = in.text(e, "validation", where);
    // text() would fail on an absent or null field, so it is asked only when there is one.
    if (in.member(e, "validation_detail", where, true) != nullptr)
        entry.validationDetail = in.text(e, "validation_detail", where);
    entry.cappedByDisplay = in.flag(e, "capped_by_display", where);
    entry.refreshHz = in.optionalNumber(e, "refresh_hz", where);
    entry.frameTimes = in.optionalNumbers(e, "frame_times_ms", where);
    // -1 marks a frame without a GPU time, a negative value that knownNumbers() writes as null
    // again, so unknown frames survive a round trip.
    entry.gpuFrameTimes = in.optionalNumbers(e, "gpu_frame_times_ms", where, -1.0);
    // An empty list passes, as the times need not be kept. Any other must have one time per frame:
    // 99 times for 100 frames are refused. This holds for GPU times too, since frames without one
    // still have a place in the list.
    for (const auto& [key, times] : {std::pair{"frame_times_ms", &entry.frameTimes},
                                     std::pair{"gpu_frame_times_ms", &entry.gpuFrameTimes}})
        if (in.ok() && !times->empty() && times->size() != frames)
            in.fail(where + "." + key + " holds " + std::to_string(times->size()) + " times for " +
                    std::to_string(frames) + " frames");
    return entry;
}

// Fills `text` and returns an empty string, or returns a reason worded to follow the path and
// leaves `text` alone.
std::string readText(const std::string& path, std::string& text)
{
    std::error_code error;
    // The size is asked before the file is opened, so one over the limit is not loaded into
    // memory. The path is taken as UTF-8 both here and when opening.
    const std::uintmax_t size = std::filesystem::file_size(std::filesystem::u8path(path), error);
    if (error)
        return "cannot be read: " + error.message();
    if (size > LargestFile)
        return "is not a result file: " + std::to_string(size) + " bytes is far larger than one";
    std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in)
        return std::string("cannot be read: ") + std::strerror(errno);
    text = bytes.str();
    return "";
}

// Text from outside the program (a command line in a file name's bytes, a driver's or the registry's
// strings) need not be UTF-8; such bytes are written as U+FFFD rather than failing the run at its end.
std::string jsonText(const Json& value, int indent = -1)
{
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

} // namespace

void ResultFile::noteDisplayCaps()
{
    context.cappedByDisplay = false;
    context.refreshHz = 0.0;
    for (const ResultEntry& entry : entries) {
        if (!entry.cappedByDisplay)
            continue;
        // The lowest rate among the capped entries is kept. The first one is taken as it is, since
        // min() with the starting 0 would give 0: rates of 120 and 60 give 120, then 60.
        context.refreshHz = context.cappedByDisplay ? std::min(context.refreshHz, entry.refreshHz) : entry.refreshHz;
        context.cappedByDisplay = true;
    }
}

std::string ResultFile::json() const
{
    std::string out = "{\n \"schema\": " + jsonText(Json(Schema)) + ",\n \"version\": " + std::to_string(Version) +
                      ",\n \"context\": ";
    // Line breaks inside strings are escaped by dump(), so each one found below is layout, and
    // adding a space after it cannot alter a value. The search resumes behind the break just
    // handled.
    std::string context = jsonText(contextJson(this->context), 1);
    // The context's lines indented one further, under its key.
    for (std::size_t at = context.find('\n'); at != std::string::npos; at = context.find('\n', at + 1))
        context.insert(at + 1, " ");
    out += context + ",\n \"entries\": [";
    for (std::size_t i = 0; i < entries.size(); ++i)
        out += std::string(i == 0 ? "" : ",") + "\n  " + jsonText(entryJson(entries[i]));
    out += entries.empty() ? "]\n}\n" : "\n ]\n}\n";
    return out;
}

std::string ResultFile::checkWritable(const std::string& path)
{
    return WholeFile::checkWritable(path);
}

std::string ResultFile::write(const std::string& path) const
{
    return WholeFile::write(path, json());
}

// Checks in narrowing steps: JSON at all, then the schema name, then the version, then the fields.
// The reason given thus tells a foreign file from one of another version and from a damaged one.
std::string ResultFile::parse(const std::string& text, ResultFile& file)
{
    Json document;
    try {
        document = Json::parse(text);
    } catch (const Json::parse_error& error) {
        return "is not JSON: it goes wrong at byte " + std::to_string(error.byte);
    } catch (const Json::out_of_range&) {
        // Thrown for a number beyond the range of double, such as 1e999.
        return "is not JSON a reader can take: it holds a number too large for any";
    }
    if (!document.is_object() || !document.contains("schema") || document["schema"] != Schema)
        return std::string("is not a Dunmor result file: it has no \"schema\": \"") + Schema + "\"";
    // The document is not const, so operator[] adds a null for a missing version instead of
    // failing, and the test below then reports it as not a whole number.
    const Json& version = document["version"];
    if (!version.is_number_integer())
        return "is a damaged result file: its version is not a whole number";
    if (version.get<long long>() != Version)
        return "is a result file of schema version " + version.dump() + "; this program reads version " +
               std::to_string(Version);
    FieldReader in;
    ResultFile read;
    if (const Json* context = in.member(document, "context", ""))
        read.context = readContext(in, *context);
    const Json* entries = in.member(document, "entries", "");
    if (in.ok() && !entries->is_array())
        in.fail("entries is not a list");
    for (std::size_t i = 0; in.ok() && i < entries->size(); ++i)
        read.entries.push_back(readEntry(in, (*entries)[i], "entries[" + std::to_string(i) + "]"));
    if (!in.ok())
        return "is a damaged result file: " + in.error();
    file = std::move(read);
    return "";
}

std::string ResultFile::read(const std::string& path, ResultFile& file)
{
    std::string text;
    std::string reason = readText(path, text);
    // parse() runs only on text that was read. A reason from either step gets the path in front,
    // as in "run.json: is not JSON: it goes wrong at byte 1".
    if (reason.empty())
        reason = parse(text, file);
    return reason.empty() ? "" : path + ": " + reason;
}
