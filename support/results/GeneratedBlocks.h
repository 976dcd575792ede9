#pragma once

#include <map>
#include <string>

// Parts of a page that a program writes and nobody types: each lies between a line that starts with
// "<!-- begin generated: NAME" (the rest of the line says what makes it) and the line
// "<!-- end generated: NAME -->". A block's text is the whole lines between the two.
struct GeneratedBlocks {
    // The blocks of a page by name. Empty when read; else one line saying what is wrong: a block that does
    // not end, an end without its beginning, a block inside another, or a name given twice.
    static std::string read(const std::string& page, std::map<std::string, std::string>& blocks);
    // The page with the text of every block it holds replaced by the one of that name in `texts`, each of
    // which must end in a newline. Empty when done; else one line: the page holds no block, holds one that
    // `texts` lacks, or its blocks cannot be read.
    static std::string replace(const std::string& page, const std::map<std::string, std::string>& texts,
                               std::string& updated);

    static std::string beginning(const std::string& name);
    static std::string end(const std::string& name);
};
