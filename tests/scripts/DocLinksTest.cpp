// The links of README.md and docs/*.md: every relative link points at a file of the checkout and every
// anchor at a heading of its page, named as the repository host names headings ("GitHub style": lower case,
// punctuation dropped, blanks turned into hyphens, repeats numbered). The README's first screen holds the
// picture of the game, the two commands and the keys.
#include "support/FileText.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string Checkout = DUNMOR_SOURCE_DIR;

// The lines of a Markdown text outside its fenced code blocks, with inline code spans taken out: links and
// headings there are examples, not links.
std::vector<std::string> proseLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    bool fenced = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("```", 0) == 0) {
            fenced = !fenced;
            continue;
        }
        if (fenced)
            continue;
        static const std::regex code("`[^`]*`");
        lines.push_back(std::regex_replace(line, code, "code"));
    }
    return lines;
}

// The anchor a heading gets: its text as shown (link targets, emphasis and code marks dropped), lower case,
// every character but letters, digits, blanks, hyphens and underscores dropped, blanks turned into hyphens.
std::string slug(const std::string& heading)
{
    static const std::regex link(R"(\[([^\]]*)\]\([^)]*\))");
    const std::string shown = std::regex_replace(heading, link, "$1");
    std::string anchor;
    for (unsigned char c : shown) {
        if (c >= 0x80 || std::isalnum(c) || c == '-' || c == '_')
            anchor += static_cast<char>(std::tolower(c));
        else if (c == ' ')
            anchor += '-';
    }
    return anchor;
}

// The anchors of a page's headings; a repeated one gets -1, -2, ... as the host numbers them.
std::set<std::string> anchorsOf(const std::string& text)
{
    std::set<std::string> anchors;
    std::map<std::string, int> seen;
    std::istringstream in(text);
    bool fenced = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("```", 0) == 0)
            fenced = !fenced;
        static const std::regex heading(R"(^#{1,6}\s+(.*?)\s*#*\s*$)");
        std::smatch match;
        if (fenced || !std::regex_match(line, match, heading))
            continue;
        const std::string base = slug(match[1]);
        const int repeats = seen[base]++;
        anchors.insert(repeats == 0 ? base : base + "-" + std::to_string(repeats));
    }
    return anchors;
}

// Every relative link of a Markdown file (images too) that points at no file or at no heading of its page,
// as "FILE: TARGET (why)". Links with a scheme (https:, mailto:) are not followed.
std::vector<std::string> brokenLinks(const fs::path& file)
{
    std::vector<std::string> broken;
    const std::string text = fileText(file);
    static const std::regex link(R"(\]\(([^)\s]+)(\s+"[^"]*")?\))");
    static const std::regex scheme("^[A-Za-z][A-Za-z0-9+.-]*:");
    for (const std::string& line : proseLines(text)) {
        for (std::sregex_iterator i(line.begin(), line.end(), link), end; i != end; ++i) {
            const std::string target = (*i)[1];
            if (std::regex_search(target, scheme))
                continue;
            const std::size_t hash = target.find('#');
            const std::string path = target.substr(0, hash);
            const fs::path resolved = path.empty() ? file : (file.parent_path() / path).lexically_normal();
            const std::string where = file.filename().string() + ": " + target;
            if (!fs::exists(resolved)) {
                broken.push_back(where + " (no such file)");
                continue;
            }
            if (hash == std::string::npos)
                continue;
            if (fs::is_directory(resolved) || resolved.extension() != ".md")
                broken.push_back(where + " (an anchor into a file that is not Markdown)");
            else if (anchorsOf(fileText(resolved)).count(target.substr(hash + 1)) == 0)
                broken.push_back(where + " (no such heading)");
        }
    }
    return broken;
}

std::vector<fs::path> documentation()
{
    std::vector<fs::path> files{Checkout + "/README.md"};
    for (const auto& entry : fs::directory_iterator(Checkout + "/docs"))
        if (entry.path().extension() == ".md")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(DocLinks, HeadingsGetTheAnchorsTheRepositoryHostGivesThem)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Results on this machine", "results-on-this-machine"},
        {"Performance: the render-mode bench", "performance-the-render-mode-bench"},
        {"Replays as video: `dunmor-demo play FILE --video OUT`", "replays-as-video-dunmor-demo-play-file---video-out"},
        {"A* search (heap) vs. lists", "a-search-heap-vs-lists"},
        {"See [the bench](docs/performance.md)", "see-the-bench"},
        {"snake_case and µs", "snake_case-and-µs"},
    };
    for (const auto& [heading, anchor] : cases)
        EXPECT_EQ(slug(heading), anchor) << heading;
    EXPECT_EQ(anchorsOf("# Tests\n\n## Tests\n```\n# not a heading\n```\n### Tests ##\n"),
              (std::set<std::string>{"tests", "tests-1", "tests-2"}));
}

// Each kind of broken link is named, and only those: links in code, links with a scheme and good ones pass.
TEST(DocLinks, ABrokenLinkIsNamedWithItsFileAndWhy)
{
    TempDir dir;
    dir.write("docs/guide.md", std::string("# Guide\n\n## Two words\n"));
    dir.write("docs/picture.png", std::string("png"));
    dir.write("README.md", std::string("# Top\n\n"
                                       "[good](docs/guide.md) [anchor](docs/guide.md#two-words) [here](#top)\n"
                                       "![picture](docs/picture.png) [web](https://example.org/x#y)\n"
                                       "[gone](docs/gone.md) [no heading](docs/guide.md#three-words) [self](#bottom)\n"
                                       "![gone picture](docs/gone.png \"title\") [into a picture](docs/picture.png#a)\n"
                                       "`[in code](docs/none.md)`\n"
                                       "```\n[in a block](docs/none.md)\n```\n"));
    EXPECT_EQ(brokenLinks(dir.file("README.md")),
              (std::vector<std::string>{"README.md: docs/gone.md (no such file)",
                                        "README.md: docs/guide.md#three-words (no such heading)",
                                        "README.md: #bottom (no such heading)",
                                        "README.md: docs/gone.png (no such file)",
                                        "README.md: docs/picture.png#a (an anchor into a file that is not Markdown)"}));
}

TEST(DocLinks, EveryLinkOfTheReadmeAndTheDocsLeadsSomewhere)
{
    const std::vector<fs::path> files = documentation();
    ASSERT_GT(files.size(), 1u) << "no docs/*.md";
    for (const fs::path& file : files)
        for (const std::string& broken : brokenLinks(file))
            ADD_FAILURE() << broken;
}

// What a newcomer sees first: the picture, the two commands and the keys; every page of docs/ one link away.
TEST(DocLinks, TheReadmesFirstScreenShowsTheGameTheCommandsAndTheKeys)
{
    const std::string readme = fileText(Checkout + "/README.md");
    std::istringstream in(readme);
    std::string firstScreen;
    std::string line;
    for (int n = 0; n < 40 && std::getline(in, line); ++n)
        firstScreen += line + "\n";
    std::smatch picture;
    ASSERT_TRUE(std::regex_search(firstScreen, picture, std::regex(R"(!\[[^\]]+\]\((docs/[^)]+\.(png|jpg))\))")))
        << "no picture of the game on the first screen";
    const auto bytes = fs::file_size(Checkout + "/" + picture[1].str());
    EXPECT_LT(bytes, 300u * 1024u) << picture[1];
    EXPECT_NE(firstScreen.find("./scripts/play.sh "), std::string::npos);
    EXPECT_NE(firstScreen.find("./scripts/test.sh "), std::string::npos);
    EXPECT_NE(firstScreen.find("## Keys"), std::string::npos);
    EXPECT_NE(firstScreen.find("| Escape | quit |"), std::string::npos) << "the keys table whole";
    for (const fs::path& file : documentation()) {
        if (file.parent_path().filename() == "docs") {
            EXPECT_NE(readme.find("](docs/" + file.filename().string()), std::string::npos)
                << file.filename() << " is not linked from the README";
        }
    }
}

} // namespace
