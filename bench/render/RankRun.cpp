/*
 * Reads every folder, ranks them together, prints the resulting blocks and then puts the same
 * blocks into each page. The first refusal ends the run with BadInput, so a refused folder stops
 * it before anything is printed or written.
 */
#include "RankRun.h"

#include "results/GeneratedBlocks.h"
#include "results/ImplementationRanking.h"
#include "results/WholeFile.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Writes the blocks into the page; what was done, or the refusal in *refused.
std::string updatePage(const std::string& page, const std::map<std::string, std::string>& blocks, std::string& refused)
{
    // Binary mode keeps line endings as they are, so the comparison below sees only what the
    // replacement changed.
    std::ifstream in(fs::u8path(page), std::ios::binary);
    if (!in) {
        refused = page + ": cannot be read";
        return "";
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string updated;
    const std::string why = GeneratedBlocks::replace(text.str(), blocks, updated);
    if (!why.empty()) {
        refused = page + ": " + why;
        return "";
    }
    if (updated == text.str())
        return page + ": up to date";
    // The message returned after this holds only if the write left `refused` empty, so the caller
    // must look at `refused` first.
    refused = WholeFile::write(page, updated);
    return page + ": blocks written";
}

} // namespace

int RankRun::run(const std::vector<std::string>& folders, const std::vector<std::string>& pages, std::ostream& out,
                 std::ostream& errors)
{
    std::vector<ImplementationRanking::Implementation> implementations(folders.size());
    for (std::size_t i = 0; i < folders.size(); ++i) {
        const std::string refused = ImplementationRanking::readFolder(folders[i], implementations[i]);
        if (!refused.empty()) {
            errors << "dunmor-bench: " << refused << std::endl;
            return BadInput;
        }
    }
    const std::map<std::string, std::string> blocks = ImplementationRanking::of(implementations).blocks();
    for (const auto& [name, text] : blocks)
        out << GeneratedBlocks::beginning(name) << "\n" << text << GeneratedBlocks::end(name) << "\n";
    // Pages are handled one by one: if the second of three is refused, the first stays updated and
    // the third is not touched.
    for (const std::string& page : pages) {
        std::string refused;
        const std::string done = updatePage(page, blocks, refused);
        if (!refused.empty()) {
            errors << "dunmor-bench: " << refused << std::endl;
            return BadInput;
        }
        out << done << std::endl;
    }
    return Done;
}
