#include "results/RunContext.h"

#include <ctime>

// The version comes from the project's one declaration and the revision from the configuration
// (DUNMOR_REVISION), so that a build from the same sources and settings gives the same bytes.
#ifndef DUNMOR_VERSION
#error "DUNMOR_VERSION is set by the build"
#endif
#ifndef DUNMOR_REVISION
#error "DUNMOR_REVISION is set by the build"
#endif

std::string RunContext::buildVersion()
{
    return DUNMOR_VERSION;
}

std::string RunContext::buildRevision()
{
    return DUNMOR_REVISION;
}

std::string RunContext::utcText(std::chrono::system_clock::time_point time)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm parts{};
#ifdef _WIN32
    gmtime_s(&parts, &seconds);
#else
    gmtime_r(&seconds, &parts);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

RunContext RunContext::startingNow(const std::string& program, const std::vector<std::string>& commandLine)
{
    RunContext context;
    context.program = program;
    context.dunmorVersion = buildVersion();
    context.revision = buildRevision();
    context.dateUtc = utcText(std::chrono::system_clock::now());
    context.commandLine = commandLine;
    context.system = SystemFacts::collect();
    return context;
}
