/*
 * Builds result entries and a result file from fixed values. The entry overload that takes a
 * median makes three frame times from it and hands them to the one that takes a list, which
 * derives names, label, figures and validation from the path alone.
 */
#pragma once

#include "results/ResultFile.h"

#include <string>
#include <vector>

// Result files made up for tests: entries whose frames all take one time, or the times given.
inline ResultEntry madeUpEntry(const std::string& workload, const std::string& kind, const std::string& path,
                               bool culling, const std::vector<double>& milliseconds)
{
    ResultEntry entry;
    entry.workload = workload;
    entry.kind = kind;
    entry.path = path;
    // Path "2" gets the name "Mode2" and the label "2 Mode2"; "shader" gets "Shader" and "ref
    // Shader".
    entry.pathName = path == "indexed" ? "Indexed" : path == "shader" ? "Shader" : "Mode" + path;
    entry.pathLabel = path == "indexed" || path == "shader" ? "ref " + entry.pathName : path + " " + entry.pathName;
    entry.drawsFigures = path != "5";
    entry.culling = culling;
    entry.monsters = 5;
    // Paths other than "1" and "5" count as passed, "indexed" and "shader" included.
    entry.validation = path == "1" ? "reference" : path == "5" ? "not compared" : "passed";
    entry.setFrames(milliseconds, 20000.0, false);
    return entry;
}

inline ResultEntry madeUpEntry(const std::string& workload, const std::string& kind, const std::string& path,
                               bool culling, double median)
{
    // A median of 10 gives 9, 10 and 12: the middle time is the median, while the mean is about
    // 10.33, so the two can be told apart.
    return madeUpEntry(workload, kind, path, culling, std::vector<double>{median * 0.9, median, median * 1.2});
}

inline ResultFile madeUpFile(const std::string& renderer)
{
    ResultFile file;
    file.context.program = "dunmor-bench";
    file.context.dunmorVersion = "1.0.0";
    file.context.revision = "0123456789ab";
    file.context.dateUtc = "2027-01-02T18:54:03Z";
    file.context.commandLine = {"dunmor-bench", "--xvfb"};
    file.context.system.system = "Linux";
    file.context.system.processor = "Made-up CPU";
    file.context.system.cores = 4;
    file.context.system.usableCores = 2;
    file.context.renderer = RendererFacts::of("Made up", renderer, "4.5 Made up");
    file.context.display = "private Xvfb :9";
    file.context.windowWidth = 1024;
    file.context.windowHeight = 600;
    return file;
}
