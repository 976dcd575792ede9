#pragma once

#include "results/RendererFacts.h"
#include "results/SystemFacts.h"

#include <chrono>
#include <string>
#include <vector>

// Where a run's figures came from: the build, the time, the machine, the GL implementation, the window and
// how its frames were shown, and the command that made them. The result file carries it beside the entries.
struct RunContext {
    std::string program;       // "dunmor-bench", "dunmor-demo timedemo"
    std::string dunmorVersion; // the project's one version
    std::string revision;      // the source revision the build was configured with; "unknown" from a tarball
    std::string dateUtc;       // when the run started: "2027-01-02T18:54:03Z"
    std::vector<std::string> commandLine; // as given, the program first
    bool standardRun = false;  // the bench's run without a workload given: the set every machine runs alike
    std::string settings;      // the run's frames, passes, rounds and seed, in words

    SystemFacts system;
    RendererFacts renderer;
    std::string display;       // where the frames were drawn: "private Xvfb :5", "DISPLAY=:0", "Windows desktop"
    int windowWidth = 0;
    int windowHeight = 0;
    int swapIntervalAsked = 0; // 0: the driver was asked not to wait for the display's refresh
    bool buffersSwapped = false; // whether the timed frames ended in a buffer swap (the bench's do not)
    // Frames piled up at a display's refresh interval in at least one entry (RefreshCap): the swap
    // interval asked for was not honoured, and those entries' figures show the display, not the paths.
    bool cappedByDisplay = false;
    double refreshHz = 0.0;    // the lowest refresh rate an entry was capped at; 0 when none was

    // The run's own checks of its timing: whether they were made, whether the figures passed them, and one
    // line per failed check.
    bool timingChecked = false;
    bool timingTrusted = true;
    std::vector<std::string> timingFailures;

    // A context for a run starting now: program, version, revision, date, command line and the system's facts.
    static RunContext startingNow(const std::string& program, const std::vector<std::string>& commandLine);
    // "2027-01-02T18:54:03Z"
    static std::string utcText(std::chrono::system_clock::time_point time);
    // The build's version and revision, as configured.
    static std::string buildVersion();
    static std::string buildRevision();
};
