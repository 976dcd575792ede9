#include "RankRun.h"

#include "results/GeneratedBlocks.h"
#include "results/ImplementationRanking.h"
#include "results/ResultFile.h"
#include "results/WholeFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr const char* BenchFile = "results.json";
constexpr const char* ReplayPrefix = "timedemo";

// The timed replays' files of a folder, by name.
std::vector<fs::path> replayFiles(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(ReplayPrefix, 0) == 0 && entry.path().extension() == ".json")
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The folder's results; empty when read, else the refusal.
std::string readFolder(const std::string& given, ImplementationRanking::Implementation& implementation)
{
    const fs::path folder = fs::path(given).lexically_normal();
    implementation.name = (folder.has_filename() ? folder : folder.parent_path()).filename().string();
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return given + ": no such folder";
    if (fs::exists(folder / BenchFile, ec)) {
        implementation.bench.emplace();
        const std::string refused = ResultFile::read((folder / BenchFile).string(), *implementation.bench);
        if (!refused.empty())
            return refused;
    }
    for (const fs::path& file : replayFiles(folder)) {
        implementation.timedemos.emplace_back();
        const std::string refused = ResultFile::read(file.string(), implementation.timedemos.back());
        if (!refused.empty())
            return refused;
    }
    if (!implementation.bench && implementation.timedemos.empty())
        return given + ": holds neither " + BenchFile + " nor " + ReplayPrefix + "*.json";
    return "";
}

// Writes the blocks into the page; what was done, or the refusal in *refused.
std::string updatePage(const std::string& page, const std::map<std::string, std::string>& blocks, std::string& refused)
{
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
    refused = WholeFile::write(page, updated);
    return page + ": blocks written";
}

} // namespace

int RankRun::run(const std::vector<std::string>& folders, const std::vector<std::string>& pages, std::ostream& out,
                 std::ostream& errors)
{
    std::vector<ImplementationRanking::Implementation> implementations(folders.size());
    for (std::size_t i = 0; i < folders.size(); ++i) {
        const std::string refused = readFolder(folders[i], implementations[i]);
        if (!refused.empty()) {
            errors << "dunmor-bench: " << refused << std::endl;
            return BadInput;
        }
    }
    const std::map<std::string, std::string> blocks = ImplementationRanking::of(implementations).blocks();
    for (const auto& [name, text] : blocks)
        out << GeneratedBlocks::beginning(name) << "\n" << text << GeneratedBlocks::end(name) << "\n";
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
