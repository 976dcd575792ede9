#pragma once

#include "processes/Subprocess.h"
#include "processes/VirtualDisplay.h"
#include "support/GameProcess.h"
#include "support/GlImplementation.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// What one implementation needs while a test program draws on it, started once for the program and ended
// with the object: a runtime folder of its own, and virgl's server. It first checks that the driver's files
// are there; when something is missing or does not start, error() says what, naming the Debian package or
// the server, and the program's tests on this implementation fail with that line.
class GlImplementationSession {
public:
    // Mesa's virgl client (22.3) connects to this socket and no other, so a virgl server is shared by every
    // client of the machine: one that already listens there is used, else one is started and stopped again.
    static constexpr const char* VirglSocket = "/tmp/.virgl_test";

    explicit GlImplementationSession(const GlImplementation& implementation);
    ~GlImplementationSession();
    GlImplementationSession(const GlImplementationSession&) = delete;
    GlImplementationSession& operator=(const GlImplementationSession&) = delete;

    const GlImplementation& implementation() const { return row; }
    // Empty when the implementation is ready to draw.
    const std::string& error() const { return failure; }
    // NAME=value entries that point a program at this implementation.
    const std::vector<std::string>& environment() const { return env; }
    // Sets them in this process, before it opens a GL context of its own.
    void applyHere() const;

    // Passes when a renderer string is this implementation's; the message names both.
    testing::AssertionResult checkRenderer(const std::string& reported) const;
    // Runs the GL probe (dunmor-glinfo, or its Windows build under Wine) on the display in this
    // implementation's environment: passes when it reports this implementation's renderer and drew what it
    // was asked to. A probe that gives no answer in time (a virgl server that serves nothing makes its
    // clients wait for ever) fails too.
    testing::AssertionResult probe(const GameCommand& glinfo, const std::string& workDir,
                                   const VirtualDisplay& display) const;

    // The Linux build's probe as a command.
    static GameCommand linuxProbe();

private:
    void startVirglServer();

    const GlImplementation& row;
    std::string failure;
    std::vector<std::string> env;
    std::unique_ptr<TempDir> runtimeFolder;
    std::unique_ptr<Subprocess> virglServer; // null when the tests use a server they did not start
};
