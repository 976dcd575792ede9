/*
 * Scans a document for tags with plain string searches and keeps a stack of open element names to
 * check the nesting. read() stops at the first fault and keeps the elements found until then, so
 * callers should look at error before trusting the list.
 */
#include "support/SvgTags.h"

std::string SvgTags::Element::attribute(const std::string& key) const
{
    // The leading space makes the whole name match: looking for x in a tag with rx="4" x="7" gives
    // 7, not 4.
    const std::string marker = " " + key + "=\"";
    const std::size_t at = tag.find(marker);
    if (at == std::string::npos)
        return "";
    const std::size_t begin = at + marker.size();
    return tag.substr(begin, tag.find('"', begin) - begin);
}

SvgTags SvgTags::read(const std::string& svg)
{
    SvgTags tags;
    std::vector<std::string> open;
    for (std::size_t at = svg.find('<'); at != std::string::npos; at = svg.find('<', at + 1)) {
        const std::size_t end = svg.find('>', at);
        // Another '<' before the next '>' means that this tag was never closed.
        if (end == std::string::npos || svg.find('<', at + 1) < end) {
            tags.error = "tag at " + std::to_string(at) + " not closed";
            return tags;
        }
        const std::string tag = svg.substr(at + 1, end - at - 1);
        // Declarations, comments and doctypes open nothing, so they stay off the stack.
        if (tag.empty() || tag.front() == '?' || tag.front() == '!')
            continue;
        if (tag.front() == '/') {
            if (open.empty() || open.back() != tag.substr(1)) {
                tags.error = "</" + tag.substr(1) + "> at " + std::to_string(at) + " closes " +
                             (open.empty() ? std::string("nothing") : open.back());
                return tags;
            }
            open.pop_back();
            continue;
        }
        const std::string name = tag.substr(0, tag.find_first_of(" \n/"));
        if (tags.root.empty())
            tags.root = name;
        tags.elements.push_back(Element{name, tag});
        // A self-closing tag ends in '/' and gets no closing tag, so it is listed but not left
        // open.
        if (tag.back() != '/')
            open.push_back(name);
    }
    if (!open.empty())
        tags.error = std::to_string(open.size()) + " elements left open, first " + open.front();
    return tags;
}

std::vector<SvgTags::Element> SvgTags::starting(const std::string& prefix) const
{
    std::vector<Element> found;
    for (const Element& element : elements)
        if (element.tag.rfind(prefix, 0) == 0)
            found.push_back(element);
    return found;
}
