/*
 * Checks the text form of a UTC date on fixed instants, then a context made for the running
 * process. What differs between machines is held only to a pattern or a bound, with the operating
 * system's part chosen at compile time.
 */
#include "results/RunContext.h"

#include <gtest/gtest.h>
#include <regex>

namespace {

TEST(RunContext, DatesAreUtcToTheSecond)
{
    EXPECT_EQ(RunContext::utcText(std::chrono::system_clock::from_time_t(0)), "1970-01-01T00:00:00Z");
    EXPECT_EQ(RunContext::utcText(std::chrono::system_clock::from_time_t(1798916043)), "2027-01-02T18:54:03Z");
}

TEST(RunContext, AStartingRunNamesItsBuildItsDateItsCommandAndItsMachine)
{
    const RunContext c = RunContext::startingNow("dunmor-bench", {"dunmor-bench", "--xvfb"});
    EXPECT_EQ(c.program, "dunmor-bench");
    EXPECT_TRUE(std::regex_match(c.dunmorVersion, std::regex(R"(\d+\.\d+\.\d+)"))) << c.dunmorVersion;
    EXPECT_FALSE(c.revision.empty());
    // Accepts any year from 2000 to 2099, since the date comes from the running clock.
    EXPECT_TRUE(std::regex_match(c.dateUtc, std::regex(R"(20\d\d-\d\d-\d\dT\d\d:\d\d:\d\dZ)"))) << c.dateUtc;
    EXPECT_EQ(c.commandLine, (std::vector<std::string>{"dunmor-bench", "--xvfb"}));
#ifdef _WIN32
    EXPECT_EQ(c.system.system, "Windows");
    EXPECT_TRUE(std::regex_match(c.system.release, std::regex(R"(\d+\.\d+\.\d+)"))) << c.system.release;
#else
    EXPECT_EQ(c.system.system, "Linux");
    EXPECT_FALSE(c.system.release.empty());
#endif
    EXPECT_FALSE(c.system.processor.empty());
    EXPECT_GE(c.system.cores, 1);
    EXPECT_GE(c.system.usableCores, 1);
    // Usable cores may be fewer than the machine's cores but at least one.
    EXPECT_LE(c.system.usableCores, c.system.cores);
    EXPECT_GT(c.system.memoryBytes, 64u * 1024u * 1024u);
}

} // namespace
