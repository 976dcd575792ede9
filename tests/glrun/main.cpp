// dunmor-gl-run: runs one command on one OpenGL implementation of the tests' table (GlImplementation), for
// the scripts that measure on every implementation.
//
//   dunmor-gl-run ROW [--] COMMAND [ARGUMENTS...]
//   dunmor-gl-run --list
//
// It starts a private Xvfb display and what the row needs (its runtime folder, virgl's server, on a Wine row
// a Wine prefix), then asks the GL probe (dunmor-glinfo, on a Wine row the Windows build's) on that display
// in the row's environment, and runs the command only when the probe reports the row's renderer and draws:
// a driver that hands over to another one without a word stops here. The command runs on the display with
// the row's environment, in the current folder, writing to this program's standard output and error; on a
// Wine row it is a Windows program, started with Wine under the prefix. Afterwards everything started for
// it is stopped again. The variables that rows set are cleared from this program's own environment first,
// so that neither the display nor the command takes another implementation from the caller (an Xvfb with
// GALLIUM_DRIVER=virpipe becomes a virgl client itself). SIGINT, SIGTERM and SIGHUP stop the command.
// --list prints the rows, one a line: the name, "linux" or "wine", and "short" for a row too slow for the
// long runs.
//
// Exit status: the command's own (128 + signal when a signal ended it), 127 when it could not be run, 125
// when the display or the implementation could not be had (one line says why, naming a missing package), 2
// for a bad command line.
#include "processes/StopSignals.h"
#include "processes/Subprocess.h"
#include "processes/VirtualDisplay.h"
#include "support/GlImplementation.h"
#include "support/GlImplementationSession.h"
#include "support/WinePrefix.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int UsageError = 2;
constexpr int NothingToRunOn = 125;
constexpr int CouldNotRun = 127;

const std::string WindowsProbe = std::string(DUNMOR_WINDOWS_BUILD) + "/tools/glinfo/dunmor-glinfo.exe";

int usage(const std::string& problem)
{
    std::string rows;
    for (const GlImplementation& row : GlImplementation::all())
        rows += (rows.empty() ? "" : ", ") + row.name;
    std::cerr << "dunmor-gl-run: " << problem << "\nusage: dunmor-gl-run ROW [--] COMMAND [ARGUMENTS...] (rows: "
              << rows << ")\n       dunmor-gl-run --list" << std::endl;
    return UsageError;
}

int listRows()
{
    for (const GlImplementation& row : GlImplementation::all())
        std::cout << row.name << (row.system == GlImplementation::System::Wine ? " wine" : " linux")
                  << (row.shortRuns ? " short" : "") << "\n";
    return 0;
}

void clearEveryRowsVariables()
{
    std::set<std::string> names;
    for (const GlImplementation& row : GlImplementation::all())
        for (const std::string& entry : row.environment)
            names.insert(entry.substr(0, entry.find('=')));
    for (const std::string& name : names)
        unsetenv(name.c_str());
}

// What the row is had through, started in the order it needs: the display, then the session, then Wine.
class RowRun {
public:
    explicit RowRun(const GlImplementation& row) : session(row)
    {
        if (!display.started())
            throw std::runtime_error("no virtual display: " + display.error());
        if (!session.error().empty())
            throw std::runtime_error(session.error());
        if (row.system == GlImplementation::System::Wine)
            wine = std::make_unique<WinePrefix>(display); // throws naming wine64 when Wine is missing
    }

    // The probe's verdict: its message names the row and the renderer, or says what went wrong.
    testing::AssertionResult probe() const
    {
        const GameCommand glinfo = wine ? wine->command(WindowsProbe) : GlImplementationSession::linuxProbe();
        return session.probe(glinfo, ".", display);
    }

    int run(const std::vector<std::string>& command) const
    {
        GameCommand started{command, {}};
        if (wine)
            started = wine->command(command.front(), std::vector<std::string>(command.begin() + 1, command.end()));
        Subprocess::Options options;
        options.captureOutput = false;
        options.extraEnv = display.environment();
        options.extraEnv.insert(options.extraEnv.end(), started.env.begin(), started.env.end());
        options.extraEnv.insert(options.extraEnv.end(), session.environment().begin(), session.environment().end());
        Subprocess process(started.argv, options);
        return StopSignals::runToEnd(process);
    }

private:
    VirtualDisplay display;
    GlImplementationSession session;
    std::unique_ptr<WinePrefix> wine;
};

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 1 && arguments[0] == "--list")
        return listRows();
    if (arguments.empty())
        return usage("no implementation given");
    const GlImplementation* row = GlImplementation::named(arguments[0]);
    if (row == nullptr)
        return usage(arguments[0] + " names no implementation");
    arguments.erase(arguments.begin());
    if (!arguments.empty() && arguments[0] == "--")
        arguments.erase(arguments.begin());
    if (arguments.empty())
        return usage("no command given");

    clearEveryRowsVariables();
    StopSignals::catchThem();
    std::unique_ptr<RowRun> run;
    try {
        run = std::make_unique<RowRun>(*row);
    } catch (const std::runtime_error& e) {
        std::cerr << "dunmor-gl-run: " << e.what() << std::endl;
        return NothingToRunOn;
    }
    const testing::AssertionResult probed = run->probe();
    if (!probed) {
        std::cerr << "dunmor-gl-run: " << probed.message() << std::endl;
        return NothingToRunOn;
    }
    std::cerr << "dunmor-gl-run: on " << probed.message() << std::endl;
    try {
        return run->run(arguments);
    } catch (const std::runtime_error& e) {
        std::cerr << "dunmor-gl-run: " << e.what() << std::endl;
        return CouldNotRun;
    }
}
