#pragma once

#include "processes/Subprocess.h"

// SIGINT, SIGTERM and SIGHUP asked of a program that runs one command for its caller (dunmor-xrun,
// dunmor-gl-run): once caught, such a signal stops the command instead of the program, so that the program
// still ends what it started for the command (a display, a server) before it exits.
class StopSignals {
public:
    // From here on the three signals are noted instead of ending the program.
    static void catchThem();
    // Waits for the command to end, or stops it (Subprocess::stop) once one of the signals came; its exit
    // status, 128 + signal when a signal ended it.
    static int runToEnd(Subprocess& command);
};
