// The result file written and read back, and every file it refuses: one line naming the file, nothing
// half-written left behind.

#include "results/ResultFile.h"
#include "support/FileText.h"
#include "support/MadeUpResults.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A file with every field set, the optional ones included.
ResultFile everyField()
{
    // The refusal tests below edit this file's JSON by searching for exact pieces of text, so
    // changing a value here can mean changing their search strings too.
    ResultFile file = madeUpFile("llvmpipe (LLVM 15.0.6, 256 bits)");
    file.context.standardRun = true;
    file.context.settings = "40 measured frames after 5 warm-up frames";
    file.context.system.release = "6.1.0-18-amd64";
    file.context.system.description = "Debian GNU/Linux 12 (bookworm)";
    // More than 32 bits can hold, so a reader that narrowed the number would be caught.
    file.context.system.memoryBytes = 25'165'824'000ULL;
    file.context.swapIntervalAsked = 0;
    file.context.buffersSwapped = true;
    file.context.cappedByDisplay = true;
    file.context.refreshHz = 60.0;
    file.context.timingChecked = true;
    file.context.timingTrusted = false;
    file.context.timingFailures = {"a frame took less than reading one pixel back"};
    // Sorted, the times are 4.5, 5.0, 5.25 and 6.125, so the median is (5.0 + 5.25) / 2 = 5.125.
    // These values are exact in binary, which lets the tests compare with equality and search for
    // "5.125" in the text.
    ResultEntry walk = madeUpEntry("CastleLevel1", "walk", "3", false, {5.25, 4.5, 6.125, 5.0});
    walk.memory = PathMemoryBytes{51'000'000, 41'000'000, 0};
    walk.cpuMsPerFrame = 8.75;
    // A negative time marks a frame without a measurement. It keeps its place in the list but
    // stays out of the statistics: the median of 4.25, 4.5 and 5.0 is 4.5, over 3 frames.
    walk.setGpuFrames({-1.0, 4.5, 5.0, 4.25}, true); // the first frame without a GPU time
    walk.validationDetail = "identical pixels in 4 frames";
    ResultEntry scaling = madeUpEntry("CastleLevel1", "scaling", "shader", false, 9.5);
    scaling.extraMonsters = 50;
    scaling.monsters = 55;
    ResultEntry timed = madeUpEntry("castles", "timedemo", "4", true, {16.6, 16.7, 16.8});
    // This entry's single frame times must reach the file, since the read-back test and two of the
    // refusal cases look at them.
    timed.setFrames({16.6, 16.7, 16.8}, 0.0, true);
    timed.cappedByDisplay = true;
    timed.refreshHz = 60.0;
    file.entries = {walk, scaling, timed};
    return file;
}

// Lists only the folder's own entries and does not go into subfolders.
std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives its entries in no specified order, so they are sorted before
    // being compared with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ResultFile, ReadsBackWhatItWroteFieldForField)
{
    TempDir dir;
    const ResultFile written = everyField();
    // Writing, reading and parsing all return an empty string on success and the error text
    // otherwise.
    ASSERT_EQ(written.write(dir.file("results.json")), "");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"results.json"}) << "no temporary file is left";
    ResultFile read;
    ASSERT_EQ(ResultFile::read(dir.file("results.json"), read), "");
    // Comparing the JSON covers all the fields that are written, but would not show one that the
    // writer leaves out. The checks below therefore look at fields of the object that was read.
    EXPECT_EQ(read.json(), written.json());
    EXPECT_EQ(fileText(dir.file("results.json")), written.json());

    EXPECT_EQ(read.context.system.memoryBytes, 25'165'824'000ULL);
    EXPECT_EQ(read.context.timingFailures, written.context.timingFailures);
    EXPECT_FALSE(read.context.timingTrusted);
    ASSERT_EQ(read.entries.size(), 3u);
    EXPECT_EQ(read.entries[0].frameMs.median, 5.125);
    EXPECT_EQ(read.entries[0].frameMs.frames, 4u);
    ASSERT_TRUE(read.entries[0].memory.has_value());
    // The sum of the three parts: 51,000,000 + 41,000,000 + 0.
    EXPECT_EQ(read.entries[0].memory->total(), 92'000'000u);
    ASSERT_TRUE(read.entries[0].gpuMs.has_value());
    EXPECT_EQ(read.entries[0].gpuMs->median, 4.5);
    EXPECT_EQ(read.entries[0].gpuMs->frames, 3u) << "of the frames with a GPU time";
    EXPECT_EQ(read.entries[0].gpuFrameTimes, (std::vector<double>{-1.0, 4.5, 5.0, 4.25}));
    // The frame without a GPU time is null in the file and becomes -1.0 again when read.
    EXPECT_NE(fileText(dir.file("results.json")).find("\"gpu_frame_times_ms\":[null,4.5,5.0,4.25]"), std::string::npos);
    // Values that were not set must come back as absent, not as zeros, which would look like
    // measurements.
    EXPECT_FALSE(read.entries[1].gpuMs.has_value());
    EXPECT_FALSE(read.entries[1].memory.has_value());
    EXPECT_EQ(read.entries[1].extraMonsters, 50);
    EXPECT_EQ(read.entries[2].frameTimes, (std::vector<double>{16.6, 16.7, 16.8}));
    EXPECT_EQ(read.entries[2].refreshHz, 60.0);
}

TEST(ResultFile, NamesItsSchemaAndVersionAndKeepsAnEntryToALine)
{
    const std::string text = everyField().json();
    // The match must lie at position 0, so the schema and the version come before everything else
    // in the file.
    EXPECT_EQ(text.rfind("{\n \"schema\": \"dunmor-result\",\n \"version\": 1,\n \"context\": {\n", 0), 0u) << text;
    std::istringstream lines(text);
    int entries = 0;
    // Counts the lines that open an entry. Three entries must give three such lines; a layout that
    // spread an entry's opening over several lines or joined two entries would change the count.
    for (std::string line; std::getline(lines, line);)
        entries += line.rfind("  {\"workload\":", 0) == 0 ? 1 : 0;
    EXPECT_EQ(entries, 3);
}

// A command line holds a file name's bytes as they are, and a driver or the registry may give text in
// another encoding: the file is still written, each such byte as U+FFFD, and reads back.
TEST(ResultFile, WritesBytesThatAreNotUtf8AsReplacementCharacters)
{
    TempDir dir;
    ResultFile written = everyField();
    // The byte 0xE4 starts a three-byte sequence in UTF-8, but the string ends right after it, so
    // it is invalid on its own.
    written.context.commandLine = {"dunmor-bench", "--out", "/tmp/Ergebnisse \xe4"};
    // Neither byte can occur in UTF-8. Each is replaced separately, so two bytes give two
    // replacement characters and not one for the run.
    written.context.renderer.renderer = "Grafik\xfc\xfc";
    // An entry's text goes through the same replacement as the context's.
    written.entries[0].workload = "Level\xff";
    ASSERT_EQ(written.write(dir.file("results.json")), "");
    ResultFile read;
    ASSERT_EQ(ResultFile::read(dir.file("results.json"), read), "");
    EXPECT_EQ(read.context.commandLine.back(), "/tmp/Ergebnisse \uFFFD");
    EXPECT_EQ(read.context.renderer.renderer, "Grafik\uFFFD\uFFFD");
    EXPECT_EQ(read.entries[0].workload, "Level\uFFFD");
}

// The new file takes the old one's name only when it is whole: the old file itself is never written into,
// so a reader that has it open (here: a second name of it) reads it whole as it was.
TEST(ResultFile, ReplacesAnOlderFileWithoutWritingIntoIt)
{
    TempDir dir;
    const std::string old(100000, 'x');
    dir.write("results.json", old);
    // Both names refer to the same file contents. Truncating or overwriting "results.json" in
    // place would show under the second name as well; moving a new file over the first name leaves
    // the second with the old contents.
    fs::create_hard_link(dir.file("results.json"), dir.file("held-by-a-reader"));
    ASSERT_EQ(everyField().write(dir.file("results.json")), "");
    EXPECT_EQ(fileText(dir.file("results.json")), everyField().json());
    EXPECT_EQ(fileText(dir.file("held-by-a-reader")), old);
}

// A file on its own line: the reason after the file's name, no line break in it.
void expectRefusal(const std::string& path, const std::string& error, const std::string& reason)
{
    // The path must stand at the very start of the message, followed by a colon and a space.
    EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(reason), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// Changes only the first occurrence, and returns the text as it was if there is none; the refusal
// loop checks for that case.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(ResultFile, RefusesWhatIsNotAResultOfItsVersionInOneLineNamingTheFile)
{
    const std::string good = everyField().json();
    // Most cases damage one spot of a good file. As only the first match is changed, the search
    // strings are chosen to hit the intended place: "frames":4 is found in entry 0, while the case
    // for entry 2 needs the mean of 16.7 to tell it apart. The case that turns the entries into a
    // number renames the old list to "old", so the text stays valid JSON and the error is about
    // the field's type.
    const std::pair<std::string, std::string> cases[] = {
        {"", "is not JSON: it goes wrong at byte 1"},
        {good.substr(0, good.size() / 2), "is not JSON: it goes wrong at byte"},
        {"\x89PNG\r\n\x1a\n", "is not JSON"},
        {"[1, 2, 3]", "is not a Dunmor result file: it has no \"schema\": \"dunmor-result\""},
        {R"({"name": "dunmor", "version": "1.0.0", "dependencies": {}})", "is not a Dunmor result file"},
        {R"({"schema": "dunmor-demo", "version": 1})", "is not a Dunmor result file"},
        {replaced(good, "\"version\": 1,", "\"version\": 2,"), "is a result file of schema version 2; this program reads version 1"},
        {replaced(good, "\"version\": 1,", "\"version\": \"1\","), "is a damaged result file: its version is not a whole number"},
        {R"({"schema": "dunmor-result", "version": 1, "entries": []})", "is a damaged result file: context is missing"},
        {replaced(good, "\"median\":5.125", "\"median\":\"5.125\""),
         "is a damaged result file: entries[0].frame_ms.median is not a number"},
        {replaced(good, "\"culling\":false", "\"culling\":0"), "is a damaged result file: entries[0].culling is not true or false"},
        {replaced(good, "\"frames\":4", "\"frames\":-4"), "is a damaged result file: entries[0].frames is out of range: -4"},
        {replaced(good, "\"frames\":3,\"frame_ms\":{\"mean\":16.7", "\"frames\":4,\"frame_ms\":{\"mean\":16.7"),
         "is a damaged result file: entries[2].frame_times_ms holds 3 times for 4 frames"},
        {replaced(good, "\"gpu_frame_times_ms\":[null,4.5", "\"gpu_frame_times_ms\":[null,\"4.5\""),
         "is a damaged result file: entries[0].gpu_frame_times_ms[1] is not a number or null"},
        {replaced(good, "\"gpu_frame_times_ms\":[null,", "\"gpu_frame_times_ms\":["),
         "is a damaged result file: entries[0].gpu_frame_times_ms holds 3 times for 4 frames"},
        {replaced(good, "\"frame_times_ms\":[16.6", "\"frame_times_ms\":[null"),
         "is a damaged result file: entries[2].frame_times_ms[0] is not a number"},
        {replaced(good, "\"cores\": 4", "\"cores\": 4.5"), "is a damaged result file: context.system.cores is not a whole number"},
        {replaced(good, "\"entries\": [", "\"entries\": 5, \"old\": ["), "is a damaged result file: entries is not a list"},
    };
    TempDir dir;
    for (const auto& [text, reason] : cases) {
        // If the writer's layout changed, a search string might no longer be found and the good
        // file would be tested unnoticed. This stops the test and names the case.
        ASSERT_NE(text, good) << reason << ": the case changes nothing";
        dir.write("given.json", text);
        ResultFile read;
        // A marker that must survive: a refused file leaves the caller's object unchanged, even
        // when the damage sits in a late entry.
        read.context.program = "untouched";
        expectRefusal(dir.file("given.json"), ResultFile::read(dir.file("given.json"), read), reason);
        EXPECT_EQ(read.context.program, "untouched") << reason;
    }
    ResultFile read;
    expectRefusal(dir.file("missing.json"), ResultFile::read(dir.file("missing.json"), read), "cannot be read: ");
    // A folder exists but cannot be read as a file, and must give the same kind of error as a
    // missing file.
    expectRefusal(dir.path(), ResultFile::read(dir.path(), read), "cannot be read: ");
}

TEST(ResultFile, IgnoresFieldsItDoesNotKnow)
{
    // The unknown field holds a list with an object in it, so the reader has to pass over nested
    // values as well. Writing the result again gives the original JSON: the field is not carried
    // along.
    const std::string text = replaced(everyField().json(), "\"program\":", "\"made_by_a_later_build\": [1, {}], \"program\":");
    ResultFile read;
    ASSERT_EQ(ResultFile::parse(text, read), "");
    EXPECT_EQ(read.json(), everyField().json());
}

TEST(ResultFile, AnUnwritablePathIsNamedAndLeavesNothingBehind)
{
    TempDir dir;
    dir.write("plain-file", "not a folder");
    fs::create_directory(dir.file("a-folder"));
    // Three different obstacles: the parent folder does not exist, the parent is a plain file, and
    // the target itself is a folder.
    const std::string cases[] = {dir.file("no/such/folder/results.json"), dir.file("plain-file/results.json"),
                                 dir.file("a-folder")};
    for (const std::string& path : cases) {
        // The check made beforehand must refuse the same paths as the write itself, with the same
        // wording.
        expectRefusal(path, ResultFile::checkWritable(path), "cannot be written: ");
        const std::string error = everyField().write(path);
        expectRefusal(path, error, "cannot be written: ");
        // Looked at after both the check and the write, so neither may leave a temporary file or
        // create the missing folders.
        EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"a-folder", "plain-file"})) << path;
        EXPECT_TRUE(fs::is_directory(dir.file("a-folder")));
        EXPECT_EQ(fileText(dir.file("plain-file")), "not a folder");
    }
    // On a good path the check must not leave a new, empty result file behind.
    EXPECT_EQ(ResultFile::checkWritable(dir.file("results.json")), "");
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"a-folder", "plain-file"})) << "the check leaves nothing";
}

} // namespace
