#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>

// Looks at processes and X display files from outside, through /proc and the file system.

// True once the process no longer runs (gone, or a zombie left for its new parent); false when it still
// ran at the end of the timeout.
bool processEnds(pid_t pid, std::chrono::milliseconds timeout);

// True when `pid` is no child of this process that waits to be reaped.
bool notLeftUnreaped(pid_t pid);

// The first child of `parent` whose command name is `name`; -1 when there is none.
pid_t childNamed(pid_t parent, const std::string& name);

// What an ended X server of display ":N" (process `server`) left behind: its lock file, or a socket file
// on which nobody listens. Empty when nothing. A lock or socket of another server that has taken the
// number since then is not counted.
std::string displayLeftovers(const std::string& display, pid_t server);
