#include "BenchOptions.h"

#include <gtest/gtest.h>

namespace {

struct BadArguments {
    const char* name;
    std::vector<std::string> arguments;
    const char* errorMentions;
};

void PrintTo(const BadArguments& bad, std::ostream* out)
{
    *out << bad.name;
}

class RefusedOptions : public testing::TestWithParam<BadArguments> {};

TEST_P(RefusedOptions, NameTheOffendingOption)
{
    const ParsedOptions parsed = parseBenchOptions(GetParam().arguments);
    EXPECT_FALSE(parsed.ok);
    EXPECT_NE(parsed.error.find(GetParam().errorMentions), std::string::npos) << parsed.error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedOptions,
    testing::Values(BadArguments{"Unknown", {"--fast"}, "unknown option '--fast'"},
                    BadArguments{"MissingValue", {"--level", "1", "--frames"}, "--frames needs a value"},
                    BadArguments{"ZeroFrames", {"--frames", "0"}, "bad value '0' for --frames"},
                    BadArguments{"NegativeWarmup", {"--warmup=-1"}, "bad value '-1' for --warmup"},
                    BadArguments{"TrailingLetters", {"--frames", "12x"}, "--frames"},
                    BadArguments{"HugeNumber", {"--frames", "99999999999"}, "--frames"},
                    BadArguments{"ModeSix", {"--modes", "1,6"}, "--modes"},
                    BadArguments{"ModeTwice", {"--modes", "2,2"}, "--modes"},
                    BadArguments{"ReferencePathTwice", {"--modes", "indexed,1,indexed"}, "--modes"},
                    BadArguments{"ReferencePathByNumber", {"--modes", "7"}, "--modes"},
                    BadArguments{"UnknownPath", {"--modes", "vbo"}, "--modes"},
                    BadArguments{"NoPasses", {"--passes", "0"}, "--passes"},
                    BadArguments{"EmptyDemo", {"--demo="}, "--demo"},
                    BadArguments{"EmptyMode", {"--modes", "1,,3"}, "--modes"},
                    BadArguments{"TrailingComma", {"--modes", "1,"}, "--modes"},
                    BadArguments{"Culling", {"--culling", "yes"}, "--culling"},
                    BadArguments{"SizeWithoutX", {"--size", "1024"}, "--size"},
                    BadArguments{"TinyWindow", {"--size", "10x10"}, "--size"},
                    BadArguments{"ScalingDown", {"--scaling", "50,0"}, "--scaling"},
                    BadArguments{"ScalingWord", {"--scaling", "many"}, "--scaling"},
                    BadArguments{"EmptyOut", {"--out="}, "--out"},
                    BadArguments{"ZeroFloor", {"--frame-floor", "0"}, "--frame-floor"},
                    BadArguments{"NegativeFloor", {"--frame-floor=-1"}, "--frame-floor"},
                    BadArguments{"FloorWithUnit", {"--frame-floor", "2ms"}, "--frame-floor"},
                    BadArguments{"FloorOfTwoPoints", {"--frame-floor", "1.2.3"}, "--frame-floor"},
                    BadArguments{"FlagWithValue", {"--xvfb=1"}, "unknown option"}),
    [](const testing::TestParamInfo<BadArguments>& info) { return std::string(info.param.name); });

TEST(BenchOptions, DefaultsMeasureCastleLevelOneInEveryModeBothCullingsAndTheScalingCounts)
{
    const ParsedOptions parsed = parseBenchOptions({});
    ASSERT_TRUE(parsed.ok);
    const BenchOptions& o = parsed.options;
    EXPECT_EQ(o.levels, std::vector<std::string>{"1"});
    EXPECT_EQ(o.modes, (std::vector<DrawPath>{DrawPath::Immediate, DrawPath::DrawArrays, DrawPath::DrawArraysAndVBO,
                                              DrawPath::DisplayLists, DrawPath::GLCommands, DrawPath::Indexed,
                                              DrawPath::Shader}));
    EXPECT_TRUE(o.demoFile.empty());
    EXPECT_EQ(o.passes, 0);
    EXPECT_FALSE(o.blend);
    EXPECT_EQ(o.culling, (std::vector<bool>{true, false}));
    EXPECT_EQ(o.scaling, (std::vector<int>{0, 50, 200, 800}));
    EXPECT_EQ(o.width, 1024);
    EXPECT_EQ(o.height, 600);
    EXPECT_TRUE(o.validate);
    EXPECT_TRUE(o.measure);
    EXPECT_EQ(o.frameFloor, 0.0) << "the measured readback";
}

TEST(BenchOptions, ReadsEveryValueInBothSpellings)
{
    const ParsedOptions parsed =
        parseBenchOptions({"--level", "2", "--level=maps/My Level.txt", "--frames=12", "--warmup", "0", "--modes",
                           "4,shader,1,indexed", "--culling=off", "--size", "800x480", "--scaling", "none", "--out", "results",
                           "--seed", "7", "--validate-only", "--xvfb", "--demo", "castles.dmo", "--passes=600",
                           "--blend", "--frame-floor", "2.5"});
    ASSERT_TRUE(parsed.ok) << parsed.error;
    const BenchOptions& o = parsed.options;
    EXPECT_EQ(o.levels, (std::vector<std::string>{"2", "maps/My Level.txt"}));
    EXPECT_EQ(o.frames, 12);
    EXPECT_EQ(o.warmup, 0);
    EXPECT_EQ(o.modes,
              (std::vector<DrawPath>{DrawPath::DisplayLists, DrawPath::Shader, DrawPath::Immediate, DrawPath::Indexed}));
    EXPECT_EQ(o.culling, std::vector<bool>{false});
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 480);
    EXPECT_TRUE(o.scaling.empty());
    EXPECT_EQ(o.outputFolder, "results");
    EXPECT_EQ(o.seed, 7u);
    EXPECT_FALSE(o.measure);
    EXPECT_TRUE(o.validate);
    EXPECT_TRUE(o.ownDisplay);
    EXPECT_EQ(o.demoFile, "castles.dmo");
    EXPECT_EQ(o.passes, 600);
    EXPECT_TRUE(o.blend);
    EXPECT_EQ(o.frameFloor, 2.5);
}

TEST(BenchOptions, ADemoAloneIsTheOnlyWorkloadAndWithLevelsIsAnother)
{
    const ParsedOptions alone = parseBenchOptions({"--demo", "castles.dmo"});
    ASSERT_TRUE(alone.ok) << alone.error;
    EXPECT_TRUE(alone.options.levels.empty());
    const ParsedOptions both = parseBenchOptions({"--demo", "castles.dmo", "--level", "2"});
    ASSERT_TRUE(both.ok) << both.error;
    EXPECT_EQ(both.options.levels, std::vector<std::string>{"2"});
}

} // namespace
