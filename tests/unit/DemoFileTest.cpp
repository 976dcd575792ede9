/*
 * Checks that a demo recording survives encoding and decoding unchanged, and that damaged bytes
 * are refused with an exact reason. Both halves start from the small demo built by sampleDemo():
 * one encodes, decodes and encodes it again, the other makes one edit to its encoded bytes and
 * compares the text that decode returns. The edits land at fixed byte offsets, so the sample, the
 * offsets and the format have to change together.
 */
#include "demo/DemoFile.h"
#include "platform/KeySet.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

DemoFile sampleDemo()
{
    DemoFile demo;
    demo.seed = 7;
    demo.startClock = 1.0;
    KeySet walk;
    walk.set(KeyW, true);
    // Clocks must not run backwards from pass to pass. These sums have no exact binary form, so a
    // clock narrowed to float on the way would no longer compare equal.
    demo.passes = {{1.0 + 1.0 / 30.0, walk.bits(), 0x12345678u},
                   {1.0 + 2.0 / 30.0, 0, 0x9abcdef0u},
                   {1.0 + 3.0 / 30.0, DemoFile::WindowClosed, 42u}};
    demo.end = DemoFile::End{1, false, 300.5f, 212.25f, 37.0f};
    return demo;
}

TEST(DemoFile, KeepsEveryValueBitForBit)
{
    const DemoFile demo = sampleDemo();
    const std::vector<std::uint8_t> bytes = demo.encode();
    DemoFile read;
    ASSERT_EQ(DemoFile::decode(bytes, read), "");
    EXPECT_EQ(read.encode(), bytes);
    ASSERT_EQ(read.passes.size(), 3u);
    EXPECT_EQ(read.passes[1].clock, demo.passes[1].clock);
    EXPECT_EQ(read.passes[0].input, demo.passes[0].input);
    EXPECT_EQ(read.passes[2].check, 42u);
    EXPECT_EQ(read.end.heroZ, 212.25f);
    EXPECT_FALSE(read.end.running);
    // Header, key table, three passes of 16 bytes, the end.
    EXPECT_EQ(bytes.size(), 36u + 4u + 4u * KeySet::GameKeys.size() + 4u + 3u * 16u + 20u);
}

// Byte offsets of the file laid out by sampleDemo().
constexpr std::size_t VersionAt = 8;
constexpr std::size_t WidthAt = 12;
constexpr std::size_t ClockAt = 24;
constexpr std::size_t LevelAt = 32;
constexpr std::size_t KeyTableAt = 36;
// With the 20 game keys the table takes 4 + 80 bytes, so the pass count lies at 120 and the first
// pass at 124. Within a pass the clock is at +0 and the input at +8.
constexpr std::size_t PassCountAt = KeyTableAt + 4 + 4 * KeySet::GameKeys.size();
constexpr std::size_t FirstPassAt = PassCountAt + 4;

void putU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

void putF64(std::vector<std::uint8_t>& bytes, std::size_t at, double value)
{
    std::uint64_t raw;
    std::memcpy(&raw, &value, sizeof raw);
    // The low half goes first, which together with putU32 gives eight little-endian bytes.
    putU32(bytes, at, static_cast<std::uint32_t>(raw));
    putU32(bytes, at + 4, static_cast<std::uint32_t>(raw >> 32));
}

struct Damage {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> apply;
    const char* reason;
};

class DamagedDemo : public testing::TestWithParam<Damage> {};

TEST_P(DamagedDemo, IsRefusedWithItsReason)
{
    std::vector<std::uint8_t> bytes = sampleDemo().encode();
    GetParam().apply(bytes);
    DemoFile demo;
    EXPECT_EQ(DemoFile::decode(bytes, demo), GetParam().reason);
}

// Counts in the reasons follow from the bytes left. After the pass count come 48 bytes of passes
// and 20 of the end, and 68 / 16 gives the 4 passes held; cut to 40 bytes, only 2 whole passes
// remain. Passes are numbered from 1, so an edit at FirstPassAt + 16 is reported as pass 2.
const Damage damages[] = {
    {"Empty", [](auto& b) { b.clear(); }, "is empty"},
    {"Garbage", [](auto& b) { b.assign(300, 0x5a); }, "is not a demo file"},
    {"OnlyTheMagic", [](auto& b) { b.resize(8); }, "is cut short in its header"},
    {"CutInTheHeader", [](auto& b) { b.resize(LevelAt); }, "is cut short in its header"},
    {"WrongVersion", [](auto& b) { putU32(b, VersionAt, 2); },
     "is a demo of format version 2; this program reads version 1"},
    {"NoWindow", [](auto& b) { putU32(b, WidthAt, 0); }, "names an impossible window of 0 x 600"},
    {"StartClockNotANumber", [](auto& b) { putF64(b, ClockAt, std::nan("")); }, "has no valid start-up clock"},
    {"ThirdLevel", [](auto& b) { putU32(b, LevelAt, 3); }, "starts on level 3, which the game does not have"},
    {"FewerKeys", [](auto& b) { putU32(b, KeyTableAt, 19); }, "records 19 keys where this game reads 20"},
    {"OtherKeys", [](auto& b) { putU32(b, KeyTableAt + 4, 'Q'); },
     "records other keys than this game reads (key code 81)"},
    {"CutInTheKeyTable", [](auto& b) { b.resize(KeyTableAt + 10); }, "is cut short in its key table"},
    {"NoPasses", [](auto& b) { putU32(b, PassCountAt, 0); }, "holds no passes"},
    {"MorePassesThanBytes", [](auto& b) { putU32(b, PassCountAt, 0xffffffffu); },
     "is cut short: it announces 4294967295 passes but holds 4"},
    {"CutInThePasses", [](auto& b) { b.resize(FirstPassAt + 40); },
     "is cut short: it announces 3 passes but holds 2"},
    {"ClockRunsBackwards", [](auto& b) { putF64(b, FirstPassAt + 16, 0.5); },
     "has a clock that runs backwards at pass 2"},
    {"UnknownKeys", [](auto& b) { putU32(b, FirstPassAt + 8, 1u << 25); }, "holds unknown input at pass 1"},
    {"CutAtTheEnd", [](auto& b) { b.resize(b.size() - 3); }, "is cut short at its end"},
    {"TrailingBytes", [](auto& b) { b.insert(b.end(), {1, 2, 3}); }, "has 3 bytes after its end"},
};

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique.
INSTANTIATE_TEST_SUITE_P(Files, DamagedDemo, testing::ValuesIn(damages),
                         [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

} // namespace
