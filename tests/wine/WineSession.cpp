/*
 * Holds the one Wine session that the tests share, and builds the paths they use from compile-time
 * settings. The session is made by the first get() and destroyed by end(), which a global
 * GoogleTest environment calls after the last test.
 */
#include "wine/WineSession.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

std::unique_ptr<WineSession>& instance()
{
    static std::unique_ptr<WineSession> session;
    return session;
}

// Ends the session after the last test, before the program's statics go.
class SessionEnd : public testing::Environment {
public:
    void TearDown() override { WineSession::end(); }
};

testing::Environment* const sessionEnd = testing::AddGlobalTestEnvironment(new SessionEnd);

} // namespace

// The display is declared before the prefix, so it exists when the prefix is made from it and is
// destroyed after it.
WineSession::WineSession() : wine(std::make_unique<WinePrefix>(screen)) {}

WineSession& WineSession::get()
{
    if (!instance())
        instance().reset(new WineSession());
    return *instance();
}

void WineSession::end()
{
    instance().reset();
}

std::string windowsStageBin()
{
    return std::string(DUNMOR_WINDOWS_BUILD) + "/stage/bin";
}

std::string windowsZip()
{
    return DUNMOR_WINDOWS_ZIP;
}

std::string windowsUnitTests()
{
    return std::string(DUNMOR_WINDOWS_BUILD) + "/tests/windows/dunmor_unit_tests.exe";
}

std::vector<std::string> withLinuxSeparators(std::vector<std::string> lines)
{
    for (std::string& line : lines)
        std::replace(line.begin(), line.end(), '\\', '/');
    return lines;
}

std::string shippedDemo()
{
    return std::string(DUNMOR_SOURCE_DIR) + "/data/Demos/castles.dmo";
}
