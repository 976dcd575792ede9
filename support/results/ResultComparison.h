#pragma once

#include "results/ResultFile.h"
#include "results/TextTable.h"

#include <string>
#include <vector>

// Result files of several runs side by side, perhaps from other machines or GL implementations: for every
// configuration that all of them measured, each file's median frame time and its ratio to the first file's,
// and for every workload and setting each file's order of the paths from fastest to slowest. What is not
// in every file is named. The comparison reads the files only; it runs nothing again.
class ResultComparison {
public:
    // A file as the comparison names it: a letter, and the name it was given by.
    struct Source {
        std::string letter; // "A", "B", ...
        std::string name;
        ResultFile file;
    };
    // One configuration in every file: the medians in the order of the files.
    struct Row {
        std::string group; // ResultEntry::group()
        std::string workload;
        std::string kind;
        std::string setting; // "culling on", "culling off", "+50 monsters"
        std::string path;
        std::string pathLabel;
        bool drawsFigures = true;
        std::vector<double> medians;
    };
    // The paths of one workload and setting that every file measured and that draw the figures (mode 5
    // gives the floor of the frame, not a way of drawing them), fastest first in each file.
    struct Ranking {
        std::string group;
        std::string workload;
        std::string kind;
        std::string setting;
        std::vector<std::vector<std::string>> order; // per file: path tokens, fastest first
        bool same() const;
    };

    static ResultComparison of(const std::vector<std::string>& names, const std::vector<ResultFile>& files);

    const std::vector<Source>& sources() const { return files; }
    const std::vector<Row>& rows() const { return compared; }
    const std::vector<Ranking>& rankings() const { return ranked; }
    // "CastleLevel2 walk: not in B", "castles demo, culling off, ref Shader: only in A"
    const std::vector<std::string>& missing() const { return notInEvery; }

    // One line per file: its letter, name, renderer, machine, date, build and conditions.
    std::vector<std::string> fileLines() const;
    // Workload, run, setting, path, then per file its median in ms and, after the first, its ratio to it.
    TextTable medianTable() const;
    // Workload, run, setting, per file its paths fastest first, and whether the orders agree.
    TextTable rankingTable() const;
    // The whole comparison for the terminal, and as Markdown.
    std::string text() const;
    std::string markdown() const;

    // "A" to "Z", then "F27", "F28", ...
    static std::string letterOf(std::size_t index);

private:
    void findCommonRows();
    void findMissing();
    void rank();

    std::vector<Source> files;
    std::vector<Row> compared;
    std::vector<Ranking> ranked;
    std::vector<std::string> notInEvery;
};
