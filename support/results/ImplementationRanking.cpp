/*
 * Ranks rendering paths within each implementation and writes the rankings as Markdown blocks. A
 * folder is read into an implementation; `of` then splits the implementations into those with a
 * bench run and those with replays, and has the bench runs compared and ranked. The table and line
 * methods only read that state. An implementation's index in withBench is also its index in the
 * comparison's medians, in each group's places and in the letters of the missing list, so these
 * orders must stay the same.
 */
#include "results/ImplementationRanking.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr const char* BenchFile = "results.json";
constexpr const char* ReplayPrefix = "timedemo";

// The timed replays' files of a folder, by name.
std::vector<fs::path> replayFiles(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives no entries instead of throwing.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(ReplayPrefix, 0) == 0 && entry.path().extension() == ".json")
            files.push_back(entry.path());
    }
    // Directory iteration has no fixed order; sorting makes the replays, and with them the tables,
    // come out the same each time.
    std::sort(files.begin(), files.end());
    return files;
}

std::string fixed(double value, int decimals)
{
    return TextTable::number(value, decimals);
}

// A share of 0.8 becomes "80 %". Rounding to whole percents means that a path close behind the
// fastest, at 0.996, also shows "100 %".
std::string percent(double share)
{
    return fixed(std::round(share * 100.0), 0) + " %";
}

// The first entry with both this group and this path, or null. The pointer leads into `file` and
// lasts only as long as its entries do.
const ResultEntry* entryOf(const ResultFile& file, const std::string& group, const std::string& path)
{
    for (const ResultEntry& entry : file.entries)
        if (entry.group() == group && entry.path == path)
            return &entry;
    return nullptr;
}

const ImplementationRanking::Place* placeOf(const std::vector<ImplementationRanking::Place>& places,
                                            const std::string& path)
{
    for (const ImplementationRanking::Place& place : places)
        if (place.path == path)
            return &place;
    return nullptr;
}

std::string heading(const ImplementationRanking::Group& group)
{
    return group.workload + " " + group.kind + ", " + group.setting;
}

// The checked flag is asked first: without a check, the other flag has no say in the text.
std::string timingOf(const RunContext& context)
{
    if (!context.timingChecked)
        return "not checked";
    return context.timingTrusted ? "checked, trusted" : "NOT TRUSTED";
}

std::string machineOf(const SystemFacts& system)
{
    std::string text = system.processor + ", " + std::to_string(system.cores) + " cores";
    // The note appears only when fewer cores are usable than present, as in "16 cores (4 used)". A
    // usable count of 0 leaves it out.
    if (system.usableCores > 0 && system.usableCores < system.cores)
        text += " (" + std::to_string(system.usableCores) + " used)";
    return text;
}

std::string buildOf(const RunContext& context)
{
    return context.dunmorVersion + " " + context.revision;
}

} // namespace

ImplementationRanking ImplementationRanking::of(const std::vector<Implementation>& implementations)
{
    ImplementationRanking ranking;
    std::vector<std::string> names;
    std::vector<ResultFile> files;
    for (const Implementation& implementation : implementations) {
        // An implementation may land in both lists, in one or in neither. Names and files grow
        // together with withBench, which keeps one index valid for all three.
        if (implementation.bench) {
            ranking.withBench.push_back(implementation);
            names.push_back(implementation.name);
            files.push_back(*implementation.bench);
        }
        if (!implementation.timedemos.empty())
            ranking.withReplays.push_back(implementation);
    }
    // rankGroups reads withBench, so it has to run after the loop has filled it. Without a bench
    // run the groups and the missing list stay empty.
    if (!files.empty())
        ranking.rankGroups(ResultComparison::of(names, files));
    return ranking;
}

std::string ImplementationRanking::readFolder(const std::string& given, Implementation& implementation)
{
    const fs::path folder = fs::u8path(given).lexically_normal();
    implementation = Implementation{};
    // A path with a trailing slash has an empty last component, so the name then comes from its
    // parent: "results/llvmpipe/" and "results/llvmpipe" both give "llvmpipe".
    implementation.name = (folder.has_filename() ? folder : folder.parent_path()).filename().u8string();
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return given + ": no such folder";
    // A missing bench file is no error by itself, but one that is refused ends the reading at
    // once. The implementation then keeps its name and whatever was filled in so far, so callers
    // should use it only after an empty return.
    if (fs::exists(folder / BenchFile, ec)) {
        implementation.bench.emplace();
        const std::string refused = ResultFile::read((folder / BenchFile).u8string(), *implementation.bench);
        if (!refused.empty())
            return refused;
    }
    for (const fs::path& file : replayFiles(folder)) {
        // The element is added first and read in place, so a refused replay is still the last one
        // in the list.
        implementation.timedemos.emplace_back();
        const std::string refused = ResultFile::read(file.u8string(), implementation.timedemos.back());
        if (!refused.empty())
            return refused;
    }
    if (!implementation.bench && implementation.timedemos.empty())
        return given + ": holds neither " + BenchFile + " nor " + ReplayPrefix + "*.json";
    return "";
}

void ImplementationRanking::rankGroups(const ResultComparison& comparison)
{
    notInEvery = comparison.missing();
    for (const ResultComparison::Ranking& common : comparison.rankings()) {
        // The three lists start empty: paths and labels are filled in step from the comparison's
        // rows, and places gets one list per bench run.
        Group group{common.workload, common.kind, common.setting, {}, {}, {}};
        for (const ResultComparison::Row& row : comparison.rows())
            if (row.group == common.group && row.drawsFigures) {
                group.paths.push_back(row.path);
                group.labels.push_back(row.pathLabel);
            }
        for (std::size_t f = 0; f < withBench.size(); ++f) {
            std::vector<Place> places;
            for (const ResultComparison::Row& row : comparison.rows()) {
                // The same test as for the group's paths above, so each implementation's places
                // cover exactly those paths.
                if (row.group != common.group || !row.drawsFigures)
                    continue;
                // The row supplies the median; the GPU and CPU times come from the file's own
                // entry. Without an entry, the GPU time stays unset and the CPU time 0.
                const ResultEntry* entry = entryOf(*withBench[f].bench, row.group, row.path);
                Place place{row.path, row.pathLabel, row.medians[f], 0.0, std::nullopt, 0.0};
                if (entry != nullptr && entry->gpuMs)
                    place.gpuMedianMs = entry->gpuMs->median;
                if (entry != nullptr)
                    place.cpuMsPerFrame = entry->cpuMsPerFrame;
                places.push_back(place);
            }
            // Lowest median first. The stable sort keeps paths with equal medians in the order of
            // the rows, so the output does not vary between runs.
            std::stable_sort(places.begin(), places.end(),
                             [](const Place& a, const Place& b) { return a.medianMs < b.medianMs; });
            // Must follow the sort, since the front place is the yardstick. Medians of 4 ms and 5
            // ms give shares of 1 and 4 / 5 = 0.8; a median of 0 gives 0 instead of a division by
            // zero.
            for (Place& place : places)
                place.share = place.medianMs > 0.0 ? places.front().medianMs / place.medianMs : 0.0;
            group.places.push_back(places);
        }
        ranked.push_back(group);
    }
}

// An empty setting matches any. The result points into `ranked`, and is null when no group fits.
const ImplementationRanking::Group* ImplementationRanking::firstGroup(const std::string& kind,
                                                                      const std::string& setting) const
{
    for (const Group& group : ranked)
        if (group.kind == kind && (setting.empty() || group.setting == setting))
            return &group;
    return nullptr;
}

TextTable ImplementationRanking::sourceTable() const
{
    TextTable table;
    table.header = {"implementation", "renderer", "run", "date (UTC)", "build", "machine", "timing"};
    for (const Implementation& implementation : withBench) {
        const RunContext& c = implementation.bench->context;
        table.rows.push_back({implementation.name, c.renderer.renderer + ", OpenGL " + c.renderer.version,
                              (c.standardRun ? "standard run; " : "") + c.settings, c.dateUtc, buildOf(c),
                              machineOf(c.system), timingOf(c)});
    }
    return table;
}

// Columns follow group.labels and cells follow group.paths; the two lists run in parallel, so a
// cell stands under its own label even though places are ordered by speed.
TextTable ImplementationRanking::groupTable(const Group& group) const
{
    TextTable table;
    table.header = {"implementation", "fastest", "median ms"};
    table.rightAligned = {false, false, true};
    for (const std::string& label : group.labels) {
        table.header.push_back(label);
        table.rightAligned.push_back(true);
    }
    table.header.push_back("GPU ms, paths");
    table.rightAligned.push_back(true);
    for (std::size_t f = 0; f < withBench.size(); ++f) {
        const std::vector<Place>& places = group.places[f];
        if (places.empty())
            continue;
        std::vector<std::string> cells{withBench[f].name, places.front().label, fixed(places.front().medianMs, 2)};
        std::vector<double> gpu;
        for (const std::string& path : group.paths) {
            const Place* place = placeOf(places, path);
            cells.push_back(place != nullptr ? percent(place->share) : "-");
            if (place != nullptr && place->gpuMedianMs)
                gpu.push_back(*place->gpuMedianMs);
        }
        // For an empty list both iterators are the end, so they are dereferenced only after the
        // test for emptiness. A single GPU median shows as a range from itself to itself.
        const auto [least, most] = std::minmax_element(gpu.begin(), gpu.end());
        cells.push_back(gpu.empty() ? "-" : fixed(*least, 2) + " to " + fixed(*most, 2));
        table.rows.push_back(cells);
    }
    return table;
}

// Three rows per implementation, with the name only in the first. Without a scaling group the
// table is returned untouched, which is how tablesMarkdown knows to leave out the section.
TextTable ImplementationRanking::costTable() const
{
    TextTable table;
    const Group* group = firstGroup("scaling", "");
    if (group == nullptr)
        return table;
    table.header = {"implementation", "ms per frame"};
    table.rightAligned = {false, false};
    for (const std::string& label : group->labels) {
        table.header.push_back(label);
        table.rightAligned.push_back(true);
    }
    for (std::size_t f = 0; f < withBench.size(); ++f) {
        std::vector<std::string> frame{withBench[f].name, "frame (median)"};
        std::vector<std::string> gpu{"", "GPU (median)"};
        std::vector<std::string> cpu{"", "CPU of the process (mean)"};
        for (const std::string& path : group->paths) {
            const Place* place = placeOf(group->places[f], path);
            frame.push_back(place != nullptr ? fixed(place->medianMs, 2) : "-");
            gpu.push_back(place != nullptr && place->gpuMedianMs ? fixed(*place->gpuMedianMs, 2) : "-");
            cpu.push_back(place != nullptr ? fixed(place->cpuMsPerFrame, 2) : "-");
        }
        table.rows.push_back(frame);
        table.rows.push_back(gpu);
        table.rows.push_back(cpu);
    }
    return table;
}

TextTable ImplementationRanking::timedemoTable() const
{
    TextTable table;
    table.header = {"implementation", "passes"};
    table.rightAligned = {false, true};
    // The columns are the union of the path labels over all replays, sorted as text. An
    // implementation that lacks one gets "-" there.
    std::vector<std::string> paths;
    for (const Implementation& implementation : withReplays)
        for (const ResultFile& replay : implementation.timedemos)
            for (const ResultEntry& entry : replay.entries)
                if (std::find(paths.begin(), paths.end(), entry.pathLabel) == paths.end())
                    paths.push_back(entry.pathLabel);
    std::sort(paths.begin(), paths.end());
    for (const std::string& path : paths) {
        table.header.push_back(path + ": median / p95 ms");
        table.rightAligned.push_back(true);
    }
    table.header.insert(table.header.end(), {"date (UTC)", "build", "timing"});
    for (const Implementation& implementation : withReplays) {
        // The second cell is held open for the passes, which are known only once every path has
        // been looked up.
        std::vector<std::string> cells{implementation.name, ""};
        std::vector<std::size_t> passes;
        for (const std::string& path : paths) {
            std::string cell = "-";
            for (const ResultFile& replay : implementation.timedemos)
                for (const ResultEntry& entry : replay.entries)
                    if (entry.pathLabel == path) {
                        // Should several entries carry the same label, the last one read fills the
                        // cell, while the frame count of each still goes into the passes.
                        cell = fixed(entry.frameMs.median, 2) + " / " + fixed(entry.frameMs.p95, 2);
                        if (std::find(passes.begin(), passes.end(), entry.frameMs.frames) == passes.end())
                            passes.push_back(entry.frameMs.frames);
                    }
            cells.push_back(cell);
        }
        // Distinct counts only: replays of 1200, 1200 and 900 frames give "1200, 900".
        for (std::size_t count : passes)
            cells[1] += (cells[1].empty() ? "" : ", ") + std::to_string(count);
        // Date and build come from the first replay alone, whereas the timing cell covers all of
        // them: one unchecked replay makes the whole row "not checked".
        const RunContext& first = implementation.timedemos.front().context;
        bool trusted = true, checked = true;
        for (const ResultFile& replay : implementation.timedemos) {
            checked = checked && replay.context.timingChecked;
            trusted = trusted && replay.context.timingTrusted;
        }
        cells.push_back(first.dateUtc);
        cells.push_back(buildOf(first));
        cells.push_back(!checked ? "not checked" : trusted ? "checked, trusted" : "NOT TRUSTED");
        table.rows.push_back(cells);
    }
    return table;
}

std::string ImplementationRanking::readmeLine(const Group& group) const
{
    std::string line = heading(group) + ", the paths fastest first, each at its share of the fastest one's frame rate:";
    for (std::size_t f = 0; f < withBench.size(); ++f) {
        const std::vector<Place>& places = group.places[f];
        line += (f == 0 ? " " : "; ") + withBench[f].name + ":";
        // The fastest path is marked "first" instead of with its share, as in "indexed first, 4 80
        // %".
        for (std::size_t p = 0; p < places.size(); ++p)
            line += (p == 0 ? " " + places[p].path + " first" : ", " + places[p].path + " " + percent(places[p].share));
    }
    return line + ".";
}

std::vector<std::string> ImplementationRanking::readmeLines() const
{
    std::vector<std::string> lines;
    for (const Group* group : {firstGroup("scaling", ""), firstGroup("demo", "culling on")})
        if (group != nullptr)
            lines.push_back(readmeLine(*group));
    return lines;
}

std::string ImplementationRanking::tablesMarkdown() const
{
    if (withBench.empty())
        return "No implementation has a bench run.\n";
    std::string out = sourceTable().markdown();
    out += "\nEach path's frame rate as a share of the fastest path's on the same implementation, by median frame "
           "time (100 %: the fastest; 1 to 4 the game's render modes, ref the bench's reference paths); GPU ms: "
           "the lowest and highest median of the implementation's own time for a frame's commands over the "
           "paths.\n";
    for (const Group& group : ranked)
        out += "\n" + heading(group) + ":\n\n" + groupTable(group).markdown();
    if (!notInEvery.empty()) {
        out += "\nNot measured on every implementation (";
        // The missing lines name files by letter; this legend gives each letter its
        // implementation, in the order the comparison received them.
        for (std::size_t f = 0; f < withBench.size(); ++f)
            out += (f == 0 ? "" : ", ") + ResultComparison::letterOf(f) + " " + withBench[f].name;
        out += "):\n\n";
        for (const std::string& line : notInEvery)
            out += "- " + line + "\n";
    }
    const TextTable costs = costTable();
    if (!costs.empty()) {
        // firstGroup is dereferenced without a test of its own: a filled cost table means that the
        // same lookup found a group.
        out += "\nWhere the time of a frame goes, " + heading(*firstGroup("scaling", "")) + ", in ms:\n\n" +
               costs.markdown();
    }
    return out;
}

std::string ImplementationRanking::timedemoMarkdown() const
{
    if (withReplays.empty())
        return "No implementation has timed replays.\n";
    return timedemoTable().markdown();
}

// The README item lines each end in a newline, as GeneratedBlocks::replace asks of its texts. With
// no matching group that text is empty.
std::map<std::string, std::string> ImplementationRanking::blocks() const
{
    std::string readme;
    for (const std::string& line : readmeLines())
        readme += "- " + line + "\n";
    return {{TablesBlock, tablesMarkdown()}, {TimedemoBlock, timedemoMarkdown()}, {ReadmeBlock, readme}};
}
