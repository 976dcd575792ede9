/*
 * Finds the marked blocks of a page and swaps their text, leaving every other line as it was. One
 * walk over the lines checks the markers and reports to two callbacks, and both reading and
 * replacing are built on it. Replacing walks the page twice: first to collect and check the
 * blocks, then to write the result.
 */
#include "results/GeneratedBlocks.h"

#include <functional>
#include <vector>

namespace {

const std::string BeginMark = "<!-- begin generated: ";
const std::string EndMark = "<!-- end generated: ";
const std::string CommentEnd = " -->";

struct Line {
    std::string text; // without its newline
    std::string withEnd;
};

// Joining every withEnd gives back the exact page, including a last line without a newline: "a\nb"
// becomes "a" with "a\n", then "b" with "b".
std::vector<Line> linesOf(const std::string& page)
{
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < page.size()) {
        const std::size_t newline = page.find('\n', start);
        const std::size_t stop = newline == std::string::npos ? page.size() : newline + 1;
        const std::string withEnd = page.substr(start, stop - start);
        lines.push_back({withEnd.substr(0, withEnd.size() - (newline == std::string::npos ? 0 : 1)), withEnd});
        start = stop;
    }
    return lines;
}

// The name a beginning line opens: up to the first blank.
std::string openedName(const std::string& line)
{
    const std::string rest = line.substr(BeginMark.size());
    return rest.substr(0, rest.find(' '));
}

// The name must be followed by the comment's end and nothing else; otherwise the result is empty.
// The size test comes first because the subtractions after it are unsigned and would wrap on a
// short line.
std::string closedName(const std::string& line)
{
    if (line.size() < EndMark.size() + CommentEnd.size() ||
        line.compare(line.size() - CommentEnd.size(), CommentEnd.size(), CommentEnd) != 0)
        return "";
    return line.substr(EndMark.size(), line.size() - EndMark.size() - CommentEnd.size());
}

// Walks the page's lines: `outside` gets every line that is not inside a block (the markers among them),
// `block` each block's name and text. Empty when the markers pair up, else what is wrong.
std::string walk(const std::string& page, const std::function<void(const Line&)>& outside,
                 const std::function<void(const std::string&, const std::string&)>& block)
{
    std::map<std::string, bool> seen;
    std::string open;
    std::string text;
    std::size_t number = 0;
    for (const Line& line : linesOf(page)) {
        ++number;
        const std::string at = "line " + std::to_string(number) + ": ";
        if (line.text.rfind(BeginMark, 0) == 0) {
            const std::string name = openedName(line.text);
            if (!open.empty())
                return at + "block " + name + " begins inside block " + open;
            if (name.empty())
                return at + "a block without a name";
            if (seen.count(name) != 0)
                return at + "block " + name + " comes twice";
            seen[name] = true;
            open = name;
            text.clear();
            outside(line);
        } else if (line.text.rfind(EndMark, 0) == 0) {
            const std::string name = closedName(line.text);
            // An end line inside a block that yields no name is quoted whole in the message.
            if (name != open)
                return at + "block " + (name.empty() ? line.text : name) + " ends without beginning";
            // The block is reported before its end line goes to `outside`, and `open` is cleared
            // only after its name has been passed on.
            block(open, text);
            open.clear();
            outside(line);
        } else if (!open.empty()) {
            text += line.withEnd;
        } else {
            outside(line);
        }
    }
    return open.empty() ? "" : "block " + open + " does not end";
}

} // namespace

std::string GeneratedBlocks::beginning(const std::string& name)
{
    return BeginMark + name + CommentEnd;
}

std::string GeneratedBlocks::end(const std::string& name)
{
    return EndMark + name + CommentEnd;
}

std::string GeneratedBlocks::read(const std::string& page, std::map<std::string, std::string>& blocks)
{
    blocks.clear();
    return walk(page, [](const Line&) {}, [&](const std::string& name, const std::string& text) { blocks[name] = text; });
}

std::string GeneratedBlocks::replace(const std::string& page, const std::map<std::string, std::string>& texts,
                                     std::string& updated)
{
    // The page is read in full first, so a refusal leaves `updated` as the caller gave it.
    std::map<std::string, std::string> found;
    const std::string unreadable = read(page, found);
    if (!unreadable.empty())
        return unreadable;
    if (found.empty())
        return "it holds no generated block";
    for (const auto& entry : found)
        if (texts.count(entry.first) == 0)
            return "its block " + entry.first + " is not one made here";
    updated.clear();
    // The result is not looked at, since `read` has already walked the same page without
    // complaint. `page` and `updated` must be different strings, as `updated` has just been
    // cleared.
    walk(
        page,
        [&](const Line& line) {
            // The new text goes in just before the end line. The old text went to the other
            // callback, which drops it.
            if (line.text.rfind(EndMark, 0) == 0)
                updated += texts.at(closedName(line.text));
            updated += line.withEnd;
        },
        [](const std::string&, const std::string&) {});
    return "";
}
