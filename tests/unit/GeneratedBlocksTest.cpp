// Blocks of a page that a program writes: found by their markers, replaced without touching the rest of the
// page, and a page whose markers do not pair up refused, so that a typed line can never pass for a block.
#include "results/GeneratedBlocks.h"

#include <gtest/gtest.h>

namespace {

const std::string Page = "# Title\n"
                         "typed text\n"
                         "<!-- begin generated: tables (made by a script; do not edit) -->\n"
                         "| a | b |\n"
                         "\n"
                         "old figures\n"
                         "<!-- end generated: tables -->\n"
                         "more typed text\n"
                         "<!-- begin generated: readme-lines -->\n"
                         "line one\n"
                         "<!-- end generated: readme-lines -->\n"
                         "the end, without a newline";

TEST(GeneratedBlocks, FindsEachBlockByNameWithItsWholeLines)
{
    std::map<std::string, std::string> blocks;
    ASSERT_EQ(GeneratedBlocks::read(Page, blocks), "");
    EXPECT_EQ(blocks, (std::map<std::string, std::string>{{"tables", "| a | b |\n\nold figures\n"},
                                                          {"readme-lines", "line one\n"}}));
}

TEST(GeneratedBlocks, ReplacesTheBlocksTextAndNothingElse)
{
    std::string updated;
    ASSERT_EQ(GeneratedBlocks::replace(Page, {{"tables", "new\n"}, {"readme-lines", ""}, {"unused", "x\n"}}, updated),
              "");
    EXPECT_EQ(updated, "# Title\n"
                       "typed text\n"
                       "<!-- begin generated: tables (made by a script; do not edit) -->\n"
                       "new\n"
                       "<!-- end generated: tables -->\n"
                       "more typed text\n"
                       "<!-- begin generated: readme-lines -->\n"
                       "<!-- end generated: readme-lines -->\n"
                       "the end, without a newline");
    std::string again;
    ASSERT_EQ(GeneratedBlocks::replace(updated, {{"tables", "| a | b |\n\nold figures\n"}, {"readme-lines", "line one\n"}},
                                       again),
              "");
    EXPECT_EQ(again, Page);
}

TEST(GeneratedBlocks, RefusesPagesWhoseMarkersDoNotPairUp)
{
    const std::string begin = "<!-- begin generated: a -->\n";
    const std::string end = "<!-- end generated: a -->\n";
    struct Case {
        std::string page;
        std::string refusal;
    };
    for (const Case& c : std::vector<Case>{
             {"text\n" + begin + "figures\n", "block a does not end"},
             {"text\n" + end, "line 2: block a ends without beginning"},
             {begin + "<!-- begin generated: b -->\n" + end, "line 2: block b begins inside block a"},
             {begin + end + begin + end, "line 3: block a comes twice"},
             {begin + "<!-- end generated: b -->\n", "line 2: block b ends without beginning"},
             {"<!-- begin generated:  -->\n", "line 1: a block without a name"},
         }) {
        std::map<std::string, std::string> blocks;
        EXPECT_EQ(GeneratedBlocks::read(c.page, blocks), c.refusal) << c.page;
        std::string updated = "untouched";
        EXPECT_EQ(GeneratedBlocks::replace(c.page, {{"a", "x\n"}, {"b", "y\n"}}, updated), c.refusal) << c.page;
        EXPECT_EQ(updated, "untouched");
    }
}

TEST(GeneratedBlocks, RefusesAPageWithoutBlocksOrWithABlockNotMadeHere)
{
    std::string updated;
    EXPECT_EQ(GeneratedBlocks::replace("typed only\n", {{"tables", "x\n"}}, updated), "it holds no generated block");
    EXPECT_EQ(GeneratedBlocks::replace(Page, {{"tables", "x\n"}}, updated),
              "its block readme-lines is not one made here");
}

} // namespace
