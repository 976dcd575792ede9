/*
 * Sets several result files side by side: it picks the configurations present in all of them,
 * names what some lack, and orders the paths by speed within each file. ResultComparison::of fills
 * the object, and the table and text methods then only read it. The first file leads: it supplies
 * the rows and their labels, and ratios divide by its medians. A position in `files` is also the
 * position in each row's `medians` and each ranking's `order`, so the three must stay in step.
 */
#include "results/ResultComparison.h"

#include <algorithm>
#include <set>

namespace {

std::string fixed(double value, int decimals)
{
    return TextTable::number(value, decimals);
}

// The file's entry of the configuration, or null.
const ResultEntry* findEntry(const ResultFile& file, const ResultEntry& like)
{
    // The first match wins, so a configuration listed twice in a file counts by its earlier entry.
    for (const ResultEntry& entry : file.entries)
        if (entry.sameConfiguration(like))
            return &entry;
    return nullptr;
}

bool hasWorkload(const ResultFile& file, const std::string& workload, const std::string& kind)
{
    return std::any_of(file.entries.begin(), file.entries.end(),
                       [&](const ResultEntry& e) { return e.workload == workload && e.kind == kind; });
}

// "only in A and C", "not in B"
std::string whereFound(const std::vector<std::string>& in, const std::vector<std::string>& out)
{
    const auto listed = [](const std::vector<std::string>& letters) {
        std::string text;
        for (std::size_t i = 0; i < letters.size(); ++i)
            text += (i == 0 ? "" : i + 1 == letters.size() ? " and " : ", ") + letters[i];
        return text;
    };
    // The shorter list is named, and a tie goes to the files that have it: of A, B and C, missing
    // from B gives "not in B", while of A and B it gives "only in A". `in` is not empty here,
    // since what is looked up came from one of the files.
    return in.size() <= out.size() ? "only in " + listed(in) : "not in " + listed(out);
}

// Each condition brings its own leading "; ", so the result can follow the revision directly and
// is empty when nothing applies. Timing that was not checked adds nothing.
std::string conditionsOf(const RunContext& c)
{
    std::string text;
    if (c.standardRun)
        text += "; standard run";
    if (c.renderer.softwareRasterizer)
        text += "; software rasterizer";
    if (c.cappedByDisplay)
        text += "; frames capped by the display at " + fixed(c.refreshHz, 0) + " Hz";
    if (c.timingChecked && !c.timingTrusted)
        text += "; timing NOT TRUSTED";
    return text;
}

} // namespace

std::string ResultComparison::letterOf(std::size_t index)
{
    return index < 26 ? std::string(1, static_cast<char>('A' + index)) : "F" + std::to_string(index + 1);
}

// Compares each file's order with the first's. With no orders the result is true and front() is
// not reached.
bool ResultComparison::Ranking::same() const
{
    return std::all_of(order.begin(), order.end(), [&](const std::vector<std::string>& o) { return o == order.front(); });
}

ResultComparison ResultComparison::of(const std::vector<std::string>& names, const std::vector<ResultFile>& results)
{
    ResultComparison comparison;
    for (std::size_t i = 0; i < results.size(); ++i)
        comparison.files.push_back(Source{letterOf(i), i < names.size() ? names[i] : letterOf(i), results[i]});
    // The steps below take files.front(), which an empty list does not have.
    if (comparison.files.empty())
        return comparison;
    // rank() works on the rows found here, so it must come after this step; findMissing() needs
    // only the files.
    comparison.findCommonRows();
    comparison.findMissing();
    comparison.rank();
    return comparison;
}

void ResultComparison::findCommonRows()
{
    // A configuration in every file is also in the first, so the first file's entries are the only
    // candidates.
    for (const ResultEntry& first : files.front().file.entries) {
        Row row{first.group(), first.workload, first.kind, first.setting(), first.path, first.pathLabel,
                first.drawsFigures, {}};
        for (const Source& source : files) {
            const ResultEntry* entry = findEntry(source.file, first);
            if (entry == nullptr)
                break;
            row.medians.push_back(entry->frameMs.median);
        }
        const bool seen = std::any_of(compared.begin(), compared.end(), [&](const Row& r) {
            return r.group == row.group && r.path == row.path;
        });
        // The break above leaves the medians short when a file lacks the configuration, and the
        // size test then drops the row. A row whose group and path are already there is dropped
        // too, so repeats in the first file do not show twice.
        if (row.medians.size() == files.size() && !seen)
            compared.push_back(row);
    }
}

void ResultComparison::findMissing()
{
    // Whole workloads first, then the configurations of the workloads every file has.
    std::vector<std::pair<std::string, std::string>> workloads;
    // These point into the entries held by `files`, which must not change while they are in use.
    std::vector<const ResultEntry*> configurations;
    for (const Source& source : files)
        for (const ResultEntry& entry : source.file.entries) {
            const std::pair<std::string, std::string> workload{entry.workload, entry.kind};
            if (std::find(workloads.begin(), workloads.end(), workload) == workloads.end())
                workloads.push_back(workload);
            if (std::none_of(configurations.begin(), configurations.end(),
                             [&](const ResultEntry* e) { return e->sameConfiguration(entry); }))
                configurations.push_back(&entry);
        }
    // A workload missing from some file gets one line, and its configurations are then skipped:
    // seven paths of a demo that B lacks give one line, not seven.
    std::set<std::pair<std::string, std::string>> partial;
    for (const auto& [workload, kind] : workloads) {
        std::vector<std::string> in, out;
        for (const Source& source : files)
            (hasWorkload(source.file, workload, kind) ? in : out).push_back(source.letter);
        if (!out.empty()) {
            notInEvery.push_back(workload + " " + kind + ": " + whereFound(in, out));
            partial.insert({workload, kind});
        }
    }
    for (const ResultEntry* entry : configurations) {
        if (partial.count({entry->workload, entry->kind}) != 0)
            continue;
        std::vector<std::string> in, out;
        for (const Source& source : files)
            (findEntry(source.file, *entry) != nullptr ? in : out).push_back(source.letter);
        if (!out.empty())
            notInEvery.push_back(entry->group() + ", " + entry->pathLabel + ": " + whereFound(in, out));
    }
}

void ResultComparison::rank()
{
    for (const Row& row : compared)
        if (row.drawsFigures &&
            std::none_of(ranked.begin(), ranked.end(), [&](const Ranking& r) { return r.group == row.group; }))
            ranked.push_back(Ranking{row.group, row.workload, row.kind, row.setting, {}});
    for (Ranking& ranking : ranked) {
        for (std::size_t f = 0; f < files.size(); ++f) {
            std::vector<const Row*> paths;
            for (const Row& row : compared)
                if (row.group == ranking.group && row.drawsFigures)
                    paths.push_back(&row);
            // Each file sorts by its own medians, and equal medians keep the row order. With paths
            // 1 and 2 at 4.0 and 2.5 ms in A and both at 3.0 ms in B, A gives 2 1 and B gives 1 2,
            // so same() is false.
            std::stable_sort(paths.begin(), paths.end(),
                             [f](const Row* a, const Row* b) { return a->medians[f] < b->medians[f]; });
            std::vector<std::string> order;
            for (const Row* row : paths)
                order.push_back(row->path);
            ranking.order.push_back(order);
        }
    }
}

std::vector<std::string> ResultComparison::fileLines() const
{
    std::vector<std::string> lines;
    for (const Source& source : files) {
        const RunContext& c = source.file.context;
        const bool narrowed = c.system.usableCores > 0 && c.system.usableCores < c.system.cores;
        lines.push_back(source.letter + "  " + source.name + ": " + c.renderer.renderer + ", OpenGL " +
                        c.renderer.version + "; " + c.system.processor + ", " + std::to_string(c.system.cores) +
                        " cores" + (narrowed ? " (" + std::to_string(c.system.usableCores) + " used)" : "") + "; " +
                        c.dateUtc + "; Dunmor " + c.dunmorVersion + " " + c.revision + conditionsOf(c));
    }
    return lines;
}

TextTable ResultComparison::medianTable() const
{
    TextTable table;
    table.header = {"workload", "run", "setting", "path"};
    table.rightAligned = {false, false, false, false};
    // The first file adds one column and each later one two, so three files make 4 + 1 + 2 + 2 =
    // 9. The cells below must follow the same pattern.
    for (std::size_t f = 0; f < files.size(); ++f) {
        table.header.push_back(files[f].letter + " ms");
        table.rightAligned.push_back(true);
        if (f > 0) {
            table.header.push_back(files[f].letter + "/" + files.front().letter);
            table.rightAligned.push_back(true);
        }
    }
    for (const Row& row : compared) {
        std::vector<std::string> cells{row.workload, row.kind, row.setting, row.pathLabel};
        // The ratio is taken from the medians before they are turned into text: 5.00 over 4.00 ms
        // gives 1.25x. A first median of 0 gives "-" instead of a division by zero.
        for (std::size_t f = 0; f < row.medians.size(); ++f) {
            cells.push_back(fixed(row.medians[f], 2));
            if (f > 0)
                cells.push_back(row.medians.front() > 0.0 ? fixed(row.medians[f] / row.medians.front(), 2) + "x" : "-");
        }
        table.rows.push_back(cells);
    }
    return table;
}

TextTable ResultComparison::rankingTable() const
{
    TextTable table;
    table.header = {"workload", "run", "setting"};
    for (const Source& source : files)
        table.header.push_back(source.letter + ", fastest first");
    table.header.push_back("same order");
    for (const Ranking& ranking : ranked) {
        std::vector<std::string> cells{ranking.workload, ranking.kind, ranking.setting};
        for (const std::vector<std::string>& order : ranking.order) {
            std::string text;
            for (const std::string& path : order)
                text += (text.empty() ? "" : " ") + path;
            cells.push_back(text);
        }
        cells.push_back(ranking.same() ? "yes" : "no");
        table.rows.push_back(cells);
    }
    return table;
}

std::string ResultComparison::text() const
{
    std::string out;
    for (const std::string& line : fileLines())
        out += line + "\n";
    // A comparison of no files ends up in this branch as well, so files.front() below is reached
    // only when there is a first file.
    if (compared.empty()) {
        out += "\nNo configuration is in every file.\n";
    } else {
        out += "\nMedian frame time in ms, and its ratio to " + files.front().letter + "'s:\n" + medianTable().text("  ");
        out += "\nPaths from fastest to slowest by median (1-4 the game's modes, indexed and shader the reference "
               "paths; 5, which draws no figures, left out):\n" +
               rankingTable().text("  ");
    }
    if (!notInEvery.empty()) {
        out += "\nNot in every file:\n";
        for (const std::string& line : notInEvery)
            out += "  " + line + "\n";
    }
    return out;
}

std::string ResultComparison::markdown() const
{
    std::string out;
    for (const std::string& line : fileLines())
        out += "- " + line + "\n";
    if (!compared.empty()) {
        out += "\nMedian frame time in ms, and its ratio to " + files.front().letter + "'s:\n\n" + medianTable().markdown();
        out += "\nPaths from fastest to slowest by median:\n\n" + rankingTable().markdown();
    }
    if (!notInEvery.empty()) {
        out += "\nNot in every file:\n\n";
        for (const std::string& line : notInEvery)
            out += "- " + line + "\n";
    }
    return out;
}
