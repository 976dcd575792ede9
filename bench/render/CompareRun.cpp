/*
 * Turns a list of result files into one comparison, printed and written as a Markdown file and an
 * SVG chart. All input is read and the output folder checked before anything is written, so a
 * refused file or a missing folder leaves no output behind. The first failure ends the run with
 * one line on the error stream.
 */
#include "CompareRun.h"

#include "results/ComparisonChart.h"
#include "results/ResultComparison.h"
#include "results/ResultFile.h"
#include "results/WholeFile.h"

#include <filesystem>
#include <ostream>

namespace fs = std::filesystem;


int CompareRun::run(const std::vector<std::string>& files, const std::string& outFolder, std::ostream& out,
                    std::ostream& errors)
{
    if (files.size() < 2) {
        errors << "dunmor-bench: compare needs two result files or more" << std::endl;
        return BadInput;
    }
    std::vector<ResultFile> read(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string refused = ResultFile::read(files[i], read[i]);
        if (!refused.empty()) {
            errors << "dunmor-bench: " << refused << std::endl;
            return BadInput;
        }
    }
    const fs::path folder =
        fs::absolute(outFolder.empty() ? fs::u8path(files.front()).parent_path() : fs::u8path(outFolder)).lexically_normal();
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        errors << "dunmor-bench: " << folder.u8string() << ": no such folder for the comparison" << std::endl;
        return BadInput;
    }
    const ResultComparison comparison = ResultComparison::of(files, read);
    // Both texts are made before the loop writes the first of them. The files are then written in
    // turn, so when the chart cannot be written, comparison.md is already in the folder.
    for (const auto& [name, text] : {std::pair<std::string, std::string>{"comparison.md", comparison.markdown()},
                                     std::pair<std::string, std::string>{"comparison.svg", ComparisonChart::svg(comparison)}}) {
        const std::string failed = WholeFile::write((folder / name).u8string(), text);
        if (!failed.empty()) {
            errors << "dunmor-bench: " << failed << std::endl;
            return BadInput;
        }
    }
    out << comparison.text() << "\nWritten to " << folder.u8string() << ": comparison.md comparison.svg" << std::endl;
    return Done;
}
