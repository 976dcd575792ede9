#pragma once

#include "processes/Subprocess.h"
#include "processes/VirtualDisplay.h"
#include "support/GameProcess.h"
#include "support/GlImplementationSession.h"
#include "support/WinePrefix.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// The implementation this test program runs on (GlImplementation::current()) and what its tests share: one
// virtual display, what the implementation needs (GlImplementationSession), and on a Wine row one Wine
// prefix. Made on first use, ended after the last test.
class ImplementationRow {
public:
    enum class Program { Game, DemoTool, Bench, Probe };

    // Throws std::runtime_error when the display, the session or the Wine prefix cannot be had.
    static ImplementationRow& get();
    static void end();

    const GlImplementation& implementation() const { return session.implementation(); }
    const VirtualDisplay& display() const { return screen; }
    bool onWine() const { return implementation().system == GlImplementation::System::Wine; }
    // Why the implementation cannot draw (a missing package, a server that did not start); empty when it can.
    const std::string& error() const { return session.error(); }

    // A program of the build under test pointed at the implementation: the Linux build's, or on a Wine row
    // the Windows build's under this program's prefix.
    GameCommand command(Program program, const std::vector<std::string>& arguments = {}) const;
    // Where the game, the demo tool and the bench run from: the staged bin folder of that build.
    std::string binFolder() const;

    // The program run on the display to its end: its standard output (what a driver writes goes to
    // standard error) and its exit status, -1 when it had not ended in time.
    using Outcome = Subprocess::Finished;
    Outcome run(Program program, const std::vector<std::string>& arguments,
                std::chrono::milliseconds timeout = std::chrono::minutes(10)) const;

    // The GL probe must report this implementation's renderer and draw: the first check of every test.
    testing::AssertionResult checkRenderer() const;
    // A renderer string some other program reported must be this implementation's too.
    testing::AssertionResult checkRenderer(const std::string& reported) const { return session.checkRenderer(reported); }

private:
    ImplementationRow();
    // The same program without the implementation's environment.
    GameCommand plainCommand(Program program, const std::vector<std::string>& arguments = {}) const;

    VirtualDisplay screen;
    GlImplementationSession session;
    std::unique_ptr<WinePrefix> wine;
};
