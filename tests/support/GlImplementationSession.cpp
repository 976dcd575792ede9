#include "support/GlImplementationSession.h"

#include "processes/LocalSocket.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A driver that starts takes well under a second; a loaded machine may take some.
constexpr std::chrono::milliseconds ProbeTimeout = 60s;
constexpr std::chrono::milliseconds ServerStartTimeout = 15s;

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += "\n    " + line;
    return text;
}

} // namespace

GlImplementationSession::GlImplementationSession(const GlImplementation& implementation) : row(implementation)
{
    failure = row.missingNeed();
    if (!failure.empty())
        return;
    env = row.environment;
    if (row.ownRuntimeFolder) {
        runtimeFolder = std::make_unique<TempDir>(); // made with mode 0700, as the runtime folder must be
        env.push_back("XDG_RUNTIME_DIR=" + runtimeFolder->path());
    }
    if (row.virglServer)
        startVirglServer();
}

GlImplementationSession::~GlImplementationSession()
{
    if (!virglServer)
        return;
    virglServer->stop();
    // The server leaves its socket file behind; the next one replaces it, but a client would find it first.
    if (!localSocketListens(VirglSocket))
        std::remove(VirglSocket);
}

void GlImplementationSession::startVirglServer()
{
    if (localSocketListens(VirglSocket))
        return;
    Subprocess::Options options;
    options.mergeStderr = true;
    options.endWithStarter = true;
    // With GALLIUM_DRIVER=virpipe in its own environment the server would render through virgl itself, that
    // is through nobody: it would serve nothing, and its clients would wait for ever.
    const std::string server = GlImplementation::VirglServerProgram;
    virglServer = std::make_unique<Subprocess>(
        std::vector<std::string>{"/usr/bin/env", "-u", "GALLIUM_DRIVER", server, "--use-egl-surfaceless",
                                 "--multi-clients"},
        options);
    const auto deadline = std::chrono::steady_clock::now() + ServerStartTimeout;
    while (!localSocketListens(VirglSocket) && virglServer->running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    if (localSocketListens(VirglSocket))
        return;
    const int status = virglServer->stop();
    failure = row.name + ": the virgl server (" + server + ") did not listen on " + VirglSocket + " within " +
              std::to_string(ServerStartTimeout.count() / 1000) + " s (exit status " + std::to_string(status) +
              ")" + joined(virglServer->lines());
    virglServer.reset();
}

void GlImplementationSession::applyHere() const
{
    for (const std::string& entry : env) {
        const std::size_t equals = entry.find('=');
        setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(), 1);
    }
}

testing::AssertionResult GlImplementationSession::checkRenderer(const std::string& reported) const
{
    if (row.reports(reported))
        return testing::AssertionSuccess() << row.name << ": " << reported;
    return testing::AssertionFailure() << row.name << ": the renderer is \"" << reported
                                       << "\", not one starting with \"" << row.renderer
                                       << "\": the driver handed over to another implementation";
}

testing::AssertionResult GlImplementationSession::probe(const GameCommand& glinfo, const std::string& workDir,
                                                        const VirtualDisplay& display) const
{
    if (!failure.empty())
        return testing::AssertionFailure() << failure;
    Subprocess::Options options;
    options.workDir = workDir;
    options.extraEnv = display.environment();
    options.extraEnv.insert(options.extraEnv.end(), glinfo.env.begin(), glinfo.env.end());
    options.extraEnv.insert(options.extraEnv.end(), env.begin(), env.end());
    options.windowsLineEnds = glinfo.windowsLineEnds;
    options.mergeStderr = true; // what the driver says of itself belongs in the message
    Subprocess process(glinfo.argv, options);
    const int status = process.waitForExit(ProbeTimeout);
    const std::vector<std::string> lines = process.lines();
    if (status == -1)
        return testing::AssertionFailure()
               << row.name << ": the GL probe gave no answer within " << ProbeTimeout.count() / 1000 << " s"
               << (row.virglServer ? std::string("; a virgl server started with GALLIUM_DRIVER set serves nothing: is "
                                                 "that the one listening on ") +
                                         VirglSocket + "?"
                                   : std::string())
               << joined(lines);
    const std::string label = "renderer: ";
    for (const std::string& line : lines) {
        if (line.rfind(label, 0) != 0)
            continue;
        testing::AssertionResult renderer = checkRenderer(line.substr(label.size()));
        if (!renderer)
            return renderer << joined(lines);
        if (status != 0)
            return testing::AssertionFailure() << row.name << ": the GL probe drew wrong (exit status " << status
                                               << ")" << joined(lines);
        return renderer;
    }
    return testing::AssertionFailure() << row.name << ": the GL probe reported no renderer (exit status " << status
                                       << ")" << joined(lines);
}

GameCommand GlImplementationSession::linuxProbe()
{
    // The probe's whole work is the driver's, and drivers keep blocks to the end of the process, some from
    // code they compiled themselves, which no suppression can name (zink's, on lavapipe): a sanitized probe
    // looks for every fault but leaks.
    std::vector<std::string> env = sanitizerEnvironment();
    for (std::string& entry : env)
        if (entry.rfind("ASAN_OPTIONS=", 0) == 0)
            entry += ":detect_leaks=0";
    return GameCommand{{DUNMOR_GLINFO_BINARY}, env};
}
