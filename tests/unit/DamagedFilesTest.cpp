#include "writers/Md2Writer.h"
#include "support/ModelFixtures.h"
#include "support/ReaderChecks.h"
#include "textures/TgaHeader.h"
#include "writers/TgaWriter.h"

#include <cstdlib>
#include <gtest/gtest.h>

// Valid files with random bytes overwritten and random cuts, fed to the same checks as the fuzz targets:
// the readers must refuse or accept them without reading outside the bytes (the sanitized build checks
// that) and keep every promise about what they accept and refuse. The checks copy each damaged input into
// a fresh allocation of exactly its size.
namespace {

std::vector<std::uint8_t> damaged(const std::vector<std::uint8_t>& good, std::size_t headerSize)
{
    std::vector<std::uint8_t> bytes = good;
    const int changes = 1 + std::rand() % 6;
    for (int i = 0; i < changes; ++i) {
        const std::size_t range = std::rand() % 2 == 0 ? headerSize : bytes.size();
        bytes[static_cast<std::size_t>(std::rand()) % range] = static_cast<std::uint8_t>(std::rand());
    }
    const std::size_t keep = std::rand() % 4 == 0 ? static_cast<std::size_t>(std::rand()) % bytes.size() : bytes.size();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(keep));
}

TEST(DamagedFiles, Md2ReaderRefusesOrYieldsAConsistentModel)
{
    std::srand(20240611);
    Md2File file = tetrahedronModel(3);
    file.commands = Md2Writer::commandsFor(file);
    const std::vector<std::uint8_t> good = Md2Writer::write(file);
    int accepted = 0;
    for (int round = 0; round < 4000; ++round) {
        const std::vector<std::uint8_t> bytes = damaged(good, Md2Header::Size);
        const ReaderOutcome outcome = checkMd2Input(bytes.data(), bytes.size());
        ASSERT_EQ(outcome.broken, "") << "round " << round;
        accepted += outcome.accepted();
    }
    EXPECT_GT(accepted, 0); // damage inside blocks still reads
}

TEST(DamagedFiles, TgaDecoderRefusesOrFillsExactlyTheImage)
{
    std::srand(777);
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < 16 * 8 * 4; ++i)
        pixels.push_back(static_cast<std::uint8_t>(i % 5 == 0 ? 9 : i / 16));
    int accepted = 0;
    for (int bits : {24, 32}) {
        for (bool runLength : {false, true}) {
            const std::vector<std::uint8_t> image(pixels.begin(), pixels.begin() + 16 * 8 * bits / 8);
            const std::vector<std::uint8_t> good = TgaWriter::write(16, 8, bits, runLength, image);
            for (int round = 0; round < 1500; ++round) {
                const std::vector<std::uint8_t> bytes = damaged(good, TgaHeader::Size);
                const ReaderOutcome outcome = checkTgaInput(bytes.data(), bytes.size());
                ASSERT_EQ(outcome.broken, "") << bits << " bits, run length " << runLength << ", round " << round;
                accepted += outcome.accepted();
            }
        }
    }
    EXPECT_GT(accepted, 0);
}

} // namespace
