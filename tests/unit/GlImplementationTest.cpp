// The table of OpenGL implementations: every row has its test entries, a name outside it is refused, a
// missing driver fails naming its package, and a driver that hands over to another implementation fails.
#include "processes/VirtualDisplay.h"
#include "support/GlImplementation.h"
#include "support/GlImplementationSession.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <stdexcept>

namespace {

std::set<std::string> split(const std::string& list)
{
    std::set<std::string> names;
    std::istringstream in(list);
    for (std::string name; std::getline(in, name, ',');)
        names.insert(name);
    return names;
}

// tests/CMakeLists.txt makes the ctest entries of each row from its own lists: a row missing there would
// never run, an entry without a row would fail for nothing.
TEST(GlImplementation, EveryRowOfTheTableHasTestEntriesOfItsSystem)
{
    std::set<std::string> linux, wine;
    for (const GlImplementation& row : GlImplementation::all())
        (row.system == GlImplementation::System::Linux ? linux : wine).insert(row.name);
    EXPECT_EQ(linux, split(DUNMOR_LINUX_GL_ROWS));
    EXPECT_EQ(wine, split(DUNMOR_WINE_GL_ROWS));
    EXPECT_EQ(GlImplementation::all().front().name, "llvmpipe") << "the default comes first";
}

TEST(GlImplementation, ANameOutsideTheTableIsRefusedNamingTheRows)
{
    setenv("DUNMOR_GL_IMPLEMENTATION", "swiftshader", 1);
    try {
        GlImplementation::current();
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("DUNMOR_GL_IMPLEMENTATION=swiftshader names no implementation"), std::string::npos)
            << message;
        EXPECT_NE(message.find("llvmpipe, softpipe, zink, virgl"), std::string::npos) << message;
    }
    unsetenv("DUNMOR_GL_IMPLEMENTATION");
    EXPECT_EQ(GlImplementation::current().name, "llvmpipe");
}

// zink without the Vulkan driver opens no window at all; the session says what to install before anything
// is started.
TEST(GlImplementation, AMissingDriverFailsNamingItsPackage)
{
    GlImplementation zink = *GlImplementation::named("zink");
    for (GlImplementation::Need& need : zink.needs)
        if (need.package == "mesa-vulkan-drivers")
            need.path = "/nonexistent/lvp_icd.x86_64.json";
    const GlImplementationSession session(zink);
    EXPECT_EQ(session.error(), "zink cannot start: /nonexistent/lvp_icd.x86_64.json is missing (install the Debian "
                               "package mesa-vulkan-drivers, scripts/setup.sh test)");
    VirtualDisplay display;
    const testing::AssertionResult probed = session.probe(GlImplementationSession::linuxProbe(), ".", display);
    EXPECT_FALSE(probed);
    EXPECT_EQ(std::string(probed.message()), session.error());
}

// zink told not to present through its own window code quietly runs llvmpipe, which draws the same pictures:
// only the renderer tells.
TEST(GlImplementation, ADriverThatHandsOverToAnotherFailsTheProbe)
{
    GlImplementation zink = *GlImplementation::named("zink");
    zink.environment.push_back("LIBGL_KOPPER_DISABLE=true");
    const GlImplementationSession session(zink);
    ASSERT_EQ(session.error(), "");
    VirtualDisplay display;
    ASSERT_TRUE(display.started()) << display.error();
    const testing::AssertionResult probed = session.probe(GlImplementationSession::linuxProbe(), ".", display);
    EXPECT_FALSE(probed);
    const std::string message = probed.message();
    EXPECT_NE(message.find("zink: the renderer is \"llvmpipe (LLVM "), std::string::npos) << message;
    EXPECT_NE(message.find("not one starting with \"zink (llvmpipe (LLVM \""), std::string::npos) << message;

    const GlImplementationSession real(*GlImplementation::named("zink"));
    EXPECT_TRUE(real.probe(GlImplementationSession::linuxProbe(), ".", display));
}

} // namespace
