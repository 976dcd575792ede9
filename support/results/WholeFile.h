#pragma once

#include <string>

// A file that is either whole or not there: written under a temporary name beside it (the same folder, so
// the same file system) and renamed over the old one, which is never written into. A reader that has the
// old file open keeps reading it as it was. Paths are UTF-8 text, opened through the wide file functions on
// Windows, so that a folder's name may hold any letter there too.
struct WholeFile {
    // Empty when written, else one line: "<path>: cannot be written: <why>"; no temporary file is left.
    static std::string write(const std::string& path, const std::string& text);
    // Whether write() can make its temporary file there, found out before a long run by making it and
    // removing it again: empty when it can, else the line write() would give.
    static std::string checkWritable(const std::string& path);
    static std::string temporaryName(const std::string& path);
};
