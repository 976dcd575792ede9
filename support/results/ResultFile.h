#pragma once

#include "results/ResultEntry.h"
#include "results/RunContext.h"

#include <string>
#include <vector>

// One run's results as a file: its context and its entries, as JSON (docs/result-file.md describes every
// field). The file names its schema and version; a reader takes only its own version, since a new version
// means a field changed its meaning or went away, and ignores fields it does not know, which a version may
// gain without a new number.
struct ResultFile {
    static constexpr const char* Schema = "dunmor-result";
    static constexpr int Version = 1;

    RunContext context;
    std::vector<ResultEntry> entries;

    // The context's display cap from its entries': capped when any entry is, at the lowest rate found.
    void noteDisplayCaps();
    // The file's text: the context indented, one line per entry.
    std::string json() const;
    // Paths are UTF-8 text (WholeFile).
    // Writes the file whole or not at all (WholeFile). Empty when written, else one line: "<path>: <why not>".
    std::string write(const std::string& path) const;

    // Whether a file can be written under `path` (WholeFile::checkWritable).
    static std::string checkWritable(const std::string& path);

    // Reads a result file; empty when read, else one line: "<path>: <why it was refused>" (it cannot be
    // read, is not JSON, is not a result file, is of another version, or lacks a field or has a wrong one).
    static std::string read(const std::string& path, ResultFile& file);
    // The same for a file's text; the reason without the file's name.
    static std::string parse(const std::string& text, ResultFile& file);
};
