/*
 * Finds Wine's programs and runs Windows programs inside one prefix. The constructor checks for
 * the loader and the display, fills `env`, then boots the prefix through run(), which builds its
 * command line with command(). Both read `env`, so it must be complete before that first run.
 */
#include "support/WinePrefix.h"

#include <filesystem>
#include <stdexcept>

namespace {

// Debian's wine64 keeps its loader and server in Wine's library folder, off PATH.
constexpr const char* LibraryFolder = "/usr/lib/wine";

std::string wineProgram(const std::string& name)
{
    const std::string onPath = Subprocess::findProgram(name);
    // A program on PATH wins over the library folder's; an empty result means it is in neither
    // place.
    if (!onPath.empty())
        return onPath;
    const std::string inLibrary = std::string(LibraryFolder) + "/" + name;
    return std::filesystem::exists(inLibrary) ? inLibrary : "";
}

} // namespace

std::string WinePrefix::loader()
{
    return wineProgram("wine64");
}

WinePrefix::WinePrefix(const VirtualDisplay& display)
{
    if (loader().empty())
        throw std::runtime_error("Wine is missing: install the Debian package wine64 (scripts/setup.sh test)");
    if (!display.started())
        throw std::runtime_error(display.error());
    // Wine reads the arguments and file names it is given in the locale's encoding and takes the programs'
    // ANSI code page from the locale: UTF-8 and Windows-1252 on every machine.
    env = {"WINEPREFIX=" + folder.path(), "WINEDEBUG=-all", "WINEDLLOVERRIDES=mscoree,mshtml=",
           "DISPLAY=" + display.display(), "LC_ALL=C.UTF-8"};
    int status = -1;
    // The status is also -1 when wineboot outlasts run()'s default five minutes, so a hang throws
    // as a failure does.
    const std::vector<std::string> lines = run(folder.path(), "wineboot", {"--init"}, &status);
    if (status != 0)
        throw std::runtime_error("wineboot --init failed with status " + std::to_string(status) + " in " +
                                 folder.path());
}

WinePrefix::~WinePrefix()
{
    // This body runs before the members are destroyed, so the server stops while its folder still
    // exists. WINEPREFIX in `env` limits -k to this prefix's server.
    const std::string server = wineProgram("wineserver");
    if (!server.empty())
        Subprocess::run({server, "-k"}, env);
}

GameCommand WinePrefix::command(const std::string& program, const std::vector<std::string>& arguments) const
{
    GameCommand command;
    // For wineboot this gives the loader, "wineboot", "--init".
    command.argv = {loader(), program};
    command.argv.insert(command.argv.end(), arguments.begin(), arguments.end());
    command.env = env;
    command.windowsLineEnds = true;
    return command;
}

std::vector<std::string> WinePrefix::run(const std::string& workDir, const std::string& program,
                                         const std::vector<std::string>& arguments, int* status,
                                         std::chrono::milliseconds timeout) const
{
    // `this->` is needed: the constant being declared already hides the method's name.
    const GameCommand command = this->command(program, arguments);
    Subprocess::Options options;
    options.workDir = workDir;
    options.extraEnv = command.env;
    options.windowsLineEnds = true;
    options.mergeStderr = true;
    Subprocess process(command.argv, options);
    const int code = process.waitForExit(timeout);
    if (status != nullptr)
        *status = code;
    return process.lines();
}
