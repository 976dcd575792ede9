// dunmor-bench compare on the result files that two implementations' measuring runs kept (impl.<row>.bench,
// in DUNMOR_IMPL_RESULTS/<row>/results.json; DUNMOR_COMPARED_ROWS names the two rows): the comparison a user
// makes of two machines' files. Which implementation is faster is what the comparison is for, so no figure
// is judged, only that the tables and the chart say what the files hold.
#include "processes/Subprocess.h"
#include "results/ResultFile.h"
#include "results/TextTable.h"
#include "support/FileText.h"
#include "support/GlImplementation.h"
#include "support/SvgTags.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace {

std::vector<std::string> split(const std::string& text, const std::regex& between)
{
    std::vector<std::string> parts(std::sregex_token_iterator(text.begin(), text.end(), between, -1),
                                   std::sregex_token_iterator());
    parts.erase(std::remove(parts.begin(), parts.end(), ""), parts.end());
    return parts;
}

// The cells of a row of a terminal table, whose columns stand two spaces or more apart.
std::vector<std::string> cellsOf(const std::string& line)
{
    static const std::regex columns("  +");
    return split(line, columns);
}

// The rows of the terminal table that follows the line starting with `heading`, as cells; its header first.
std::vector<std::vector<std::string>> tableAfter(const std::string& output, const std::string& heading)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(output);
    bool inside = false;
    for (std::string line; std::getline(lines, line);) {
        if (!inside) {
            inside = line.rfind(heading, 0) == 0;
            continue;
        }
        if (line.rfind("  ", 0) != 0)
            break;
        rows.push_back(cellsOf(line));
    }
    return rows;
}

std::string fixed(double value) { return TextTable::number(value, 2); }

struct Compared {
    std::string row;
    std::string path;
    ResultFile file;
    std::map<std::string, double> medians; // by path token
};

// The path tokens of a ranking cell, which must name every path of the file once, each no faster than the
// one before it by the file's medians.
void expectRanking(const Compared& c, const std::string& cell)
{
    const std::vector<std::string> ranking = split(cell, std::regex(" "));
    EXPECT_EQ(std::set<std::string>(ranking.begin(), ranking.end()).size(), c.medians.size()) << c.row << ": " << cell;
    for (std::size_t k = 0; k < ranking.size(); ++k) {
        ASSERT_EQ(c.medians.count(ranking[k]), 1u) << c.row << ": " << cell;
        if (k > 0) {
            EXPECT_LE(c.medians.at(ranking[k - 1]), c.medians.at(ranking[k])) << c.row << ": " << cell;
        }
    }
}

TEST(ImplementationComparison, ComparesTheResultFilesOfTwoImplementations)
{
    const char* kept = std::getenv("DUNMOR_IMPL_RESULTS");
    const char* rows = std::getenv("DUNMOR_COMPARED_ROWS");
    ASSERT_TRUE(kept != nullptr && rows != nullptr) << "DUNMOR_IMPL_RESULTS and DUNMOR_COMPARED_ROWS name the files";
    std::vector<Compared> compared;
    for (const std::string& row : split(rows, std::regex(","))) {
        Compared c;
        c.row = row;
        c.path = (std::filesystem::path(kept) / row / "results.json").string();
        ASSERT_EQ(ResultFile::read(c.path, c.file), "") << "kept by impl." << row << ".bench";
        const GlImplementation* implementation = GlImplementation::named(row);
        ASSERT_NE(implementation, nullptr) << row;
        EXPECT_TRUE(implementation->reports(c.file.context.renderer.renderer)) << c.file.context.renderer.renderer;
        for (const ResultEntry& entry : c.file.entries)
            c.medians[entry.path] = entry.frameMs.median;
        compared.push_back(c);
    }
    ASSERT_EQ(compared.size(), 2u) << rows;
    const Compared& a = compared[0];
    const Compared& b = compared[1];
    ASSERT_FALSE(a.file.entries.empty());

    TempDir out;
    Subprocess::Options options;
    options.mergeStderr = true;
    Subprocess compare({DUNMOR_BENCH_BINARY, "compare", a.path, b.path, "--out", out.path()}, options);
    ASSERT_EQ(compare.waitForExit(std::chrono::minutes(1)), 0);
    std::string output;
    for (const std::string& line : compare.lines())
        output += line + "\n";

    // Both files, with their renderers.
    for (const auto& [letter, c] : {std::pair{"A", &a}, std::pair{"B", &b}})
        EXPECT_NE(output.find(std::string(letter) + "  " + c->path + ": " + c->file.context.renderer.renderer +
                              ", OpenGL " + c->file.context.renderer.version),
                  std::string::npos)
            << output;

    // Every configuration of both, with both medians and B's over A's.
    const auto medians = tableAfter(output, "Median frame time in ms, and its ratio to A's:");
    ASSERT_EQ(medians.size(), a.file.entries.size() + 1) << output;
    EXPECT_EQ(medians[0], (std::vector<std::string>{"workload", "run", "setting", "path", "A ms", "B ms", "B/A"}));
    const std::string markdown = fileText(out.file("comparison.md"));
    for (const ResultEntry& entry : a.file.entries) {
        const double other = b.medians.at(entry.path);
        const std::vector<std::string> row{entry.workload, entry.kind, entry.setting(), entry.pathLabel,
                                           fixed(entry.frameMs.median), fixed(other),
                                           fixed(other / entry.frameMs.median) + "x"};
        EXPECT_NE(std::find(medians.begin(), medians.end(), row), medians.end()) << entry.pathLabel << "\n" << output;
        std::string cells = "|";
        for (const std::string& cell : row)
            cells += " " + cell + " |";
        EXPECT_NE(markdown.find(cells + "\n"), std::string::npos) << cells << "\n" << markdown;
    }

    // Each file's order of the paths, and whether they agree.
    const auto rankings = tableAfter(output, "Paths from fastest to slowest by median");
    ASSERT_EQ(rankings.size(), 2u) << output;
    EXPECT_EQ(rankings[0], (std::vector<std::string>{"workload", "run", "setting", "A, fastest first",
                                                     "B, fastest first", "same order"}));
    ASSERT_EQ(rankings[1].size(), 6u) << output;
    expectRanking(a, rankings[1][3]);
    expectRanking(b, rankings[1][4]);
    EXPECT_EQ(rankings[1][5], rankings[1][3] == rankings[1][4] ? "yes" : "no");
    EXPECT_NE(markdown.find("| " + rankings[1][3] + " | " + rankings[1][4] + " | " + rankings[1][5] + " |"),
              std::string::npos)
        << markdown;

    // The chart: a bar of each file for every path, in the configuration's panel.
    const SvgTags svg = SvgTags::read(fileText(out.file("comparison.svg")));
    ASSERT_EQ(svg.error, "");
    EXPECT_EQ(svg.starting("g class=\"panel\" data-group=\"" + a.file.entries.front().group() + "\"").size(), 1u);
    std::set<std::string> bars;
    for (const SvgTags::Element& bar : svg.starting("g class=\"bar\""))
        bars.insert(bar.attribute("data-file") + " " + bar.attribute("data-path"));
    std::set<std::string> expected;
    for (const ResultEntry& entry : a.file.entries)
        for (const char* letter : {"A", "B"})
            expected.insert(std::string(letter) + " " + entry.path);
    EXPECT_EQ(bars, expected);
}

} // namespace
