/*
 * Builds, hands out and tears down the one shared row, and turns a program and its arguments into
 * a process on that row's display. The first get() creates the row, and the test environment
 * registered here ends it after the last test. run() goes through command(), which adds the
 * session's environment to what plainCommand() picked for Linux or Wine, while checkRenderer()
 * hands the session the plain command.
 */
#include "impls/ImplementationRow.h"

#include <stdexcept>

namespace {

std::unique_ptr<ImplementationRow>& instance()
{
    static std::unique_ptr<ImplementationRow> row;
    return row;
}

// Ends the row after the last test, before the program's statics go: the virgl server and Wine's server stop
// with it.
class RowEnd : public testing::Environment {
public:
    void TearDown() override { ImplementationRow::end(); }
};

// Registered during static initialization, so it is in place before the tests run. GoogleTest owns
// the object and deletes it, so nothing here may.
testing::Environment* const rowEnd = testing::AddGlobalTestEnvironment(new RowEnd);

std::string windowsProgram(ImplementationRow::Program program)
{
    switch (program) {
    case ImplementationRow::Program::Game: return std::string(DUNMOR_WINDOWS_BUILD) + "/stage/bin/dunmor.exe";
    case ImplementationRow::Program::DemoTool: return std::string(DUNMOR_WINDOWS_BUILD) + "/stage/bin/dunmor-demo.exe";
    case ImplementationRow::Program::Bench: return std::string(DUNMOR_WINDOWS_BUILD) + "/stage/bin/dunmor-bench.exe";
    case ImplementationRow::Program::Probe: return std::string(DUNMOR_WINDOWS_BUILD) + "/tools/glinfo/dunmor-glinfo.exe";
    }
    return "";
}

std::string linuxProgram(ImplementationRow::Program program)
{
    switch (program) {
    case ImplementationRow::Program::Game: return DUNMOR_GAME_BINARY;
    case ImplementationRow::Program::DemoTool: return DUNMOR_DEMO_BINARY;
    case ImplementationRow::Program::Bench: return DUNMOR_BENCH_BINARY;
    case ImplementationRow::Program::Probe: return GlImplementationSession::linuxProbe().argv.front();
    }
    return "";
}

} // namespace

// The members are destroyed in reverse order: the prefix, the session, then the display they use.
// A session error does not throw; it stays readable through error(), and no prefix is made.
ImplementationRow::ImplementationRow() : session(GlImplementation::current())
{
    if (!screen.started())
        throw std::runtime_error(screen.error());
    if (onWine() && session.error().empty())
        wine = std::make_unique<WinePrefix>(screen);
}

ImplementationRow& ImplementationRow::get()
{
    // A constructor that throws leaves the holder empty, so the next call tries again and every
    // test gets the reason. The constructor is private, which rules out std::make_unique.
    if (!instance())
        instance().reset(new ImplementationRow());
    return *instance();
}

void ImplementationRow::end()
{
    instance().reset();
}

GameCommand ImplementationRow::command(Program program, const std::vector<std::string>& arguments) const
{
    GameCommand command = plainCommand(program, arguments);
    command.env.insert(command.env.end(), session.environment().begin(), session.environment().end());
    return command;
}

GameCommand ImplementationRow::plainCommand(Program program, const std::vector<std::string>& arguments) const
{
    // Goes by the prefix, not by onWine(): a Wine row whose session failed has none, so
    // checkRenderer() returns before it gets here.
    if (wine)
        return wine->command(windowsProgram(program), arguments);
    GameCommand command;
    command.argv = {linuxProgram(program)};
    command.argv.insert(command.argv.end(), arguments.begin(), arguments.end());
    command.env = program == Program::Probe ? GlImplementationSession::linuxProbe().env : sanitizerEnvironment();
    return command;
}

std::string ImplementationRow::binFolder() const
{
    return onWine() ? std::string(DUNMOR_WINDOWS_BUILD) + "/stage/bin" : std::string(DUNMOR_STAGE_DIR) + "/bin";
}

ImplementationRow::Outcome ImplementationRow::run(Program program, const std::vector<std::string>& arguments,
                                                  std::chrono::milliseconds timeout) const
{
    const GameCommand started = command(program, arguments);
    Subprocess::Options options;
    options.workDir = binFolder();
    options.extraEnv = screen.environment();
    options.extraEnv.insert(options.extraEnv.end(), started.env.begin(), started.env.end());
    options.windowsLineEnds = started.windowsLineEnds;
    return Subprocess::runToEnd(started.argv, options, timeout);
}

testing::AssertionResult ImplementationRow::checkRenderer() const
{
    // A missing prefix on a Wine row means the session reported an error, so this message is never
    // empty.
    if (onWine() && !wine)
        return testing::AssertionFailure() << session.error();
    return session.probe(plainCommand(Program::Probe), binFolder(), screen);
}
