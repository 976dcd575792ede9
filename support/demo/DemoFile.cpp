/*
 * Turns a recorded game into bytes and back. Decoding runs four readers, for header, key table,
 * passes and end, over one ByteReader whose position is their shared state, so they must run in
 * file order. Each gives an empty string or a phrase saying what is wrong, and the first phrase
 * stops the rest. Encoding writes the same fields in the same order, so a change to one side needs
 * the same change on the other.
 */
#include "demo/DemoFile.h"

#include "platform/BinaryFile.h"
#include "platform/ByteReader.h"
#include "platform/KeySet.h"

#include <cmath>
#include <cstring>

namespace {

constexpr std::uint32_t HighestLevel = 3; // a game that won level 2 ends with levelNumber 3

// Shifting puts the lowest byte first whatever the byte order of the machine: 0x01020304 is
// written as 04 03 02 01.
void appendU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void appendF32(std::vector<std::uint8_t>& out, float value)
{
    std::uint32_t raw;
    std::memcpy(&raw, &value, sizeof raw);
    appendU32(out, raw);
}

// The low half goes first, which makes the eight bytes little-endian as a whole.
void appendF64(std::vector<std::uint8_t>& out, double value)
{
    std::uint64_t raw;
    std::memcpy(&raw, &value, sizeof raw);
    appendU32(out, static_cast<std::uint32_t>(raw));
    appendU32(out, static_cast<std::uint32_t>(raw >> 32));
}

// The magic and the version are checked before any other field is read, since another version may
// lay out the rest differently.
std::string readHeader(ByteReader& in, DemoFile& demo)
{
    char magic[sizeof DemoFile::Magic];
    if (!in.bytes(reinterpret_cast<std::uint8_t*>(magic), sizeof magic) ||
        std::memcmp(magic, DemoFile::Magic, sizeof magic) != 0)
        return "is not a demo file";
    std::uint32_t version = 0;
    if (!in.u32(version))
        return "is cut short in its header";
    if (version != DemoFile::Version)
        return "is a demo of format version " + std::to_string(version) + "; this program reads version " +
               std::to_string(DemoFile::Version);
    if (!in.u32(demo.width) || !in.u32(demo.height) || !in.u32(demo.seed) || !in.f64(demo.startClock) ||
        !in.u32(demo.startLevel))
        return "is cut short in its header";
    if (demo.width == 0 || demo.height == 0 || demo.width > DemoFile::MaxWindowSide ||
        demo.height > DemoFile::MaxWindowSide)
        return "names an impossible window of " + std::to_string(demo.width) + " x " + std::to_string(demo.height);
    // The first pass is compared with this clock, and a comparison with NaN is false, so a NaN
    // here would let any first clock through.
    if (!std::isfinite(demo.startClock))
        return "has no valid start-up clock";
    // Levels 1 and 2 can be started; 3 is valid only as the level a won game ends with.
    if (demo.startLevel < 1 || demo.startLevel >= HighestLevel)
        return "starts on level " + std::to_string(demo.startLevel) + ", which the game does not have";
    return "";
}

// Input bits stand for keys by their place in this table, so number, codes and order must all
// match, or a bit would press another key.
std::string readKeyTable(ByteReader& in)
{
    std::uint32_t count = 0;
    if (!in.u32(count))
        return "is cut short in its key table";
    if (count != KeySet::GameKeys.size())
        return "records " + std::to_string(count) + " keys where this game reads " +
               std::to_string(KeySet::GameKeys.size());
    for (KeyCode key : KeySet::GameKeys) {
        std::int32_t code = 0;
        if (!in.i32(code))
            return "is cut short in its key table";
        if (code != key)
            return "records other keys than this game reads (key code " + std::to_string(code) + ")";
    }
    return "";
}

std::string readPasses(ByteReader& in, DemoFile& demo)
{
    std::uint32_t count = 0;
    if (!in.u32(count))
        return "is cut short before its passes";
    if (count == 0)
        return "holds no passes";
    // Tested before the resize, so a false count cannot ask for a huge allocation, and the reads
    // in the loop need no checks of their own. With 3 passes announced and 40 bytes left, 48 are
    // needed and the message says it holds 2.
    if (!in.fits(in.position(), count, DemoFile::PassBytes))
        return "is cut short: it announces " + std::to_string(count) + " passes but holds " +
               std::to_string(in.remaining() / DemoFile::PassBytes);
    demo.passes.resize(count);
    double previous = demo.startClock;
    for (std::size_t i = 0; i < demo.passes.size(); ++i) {
        DemoFile::Pass& pass = demo.passes[i];
        in.f64(pass.clock);
        in.u32(pass.input);
        in.u32(pass.check);
        // Equal clocks pass, also a first pass at the start-up clock itself.
        if (!std::isfinite(pass.clock) || pass.clock < previous)
            return "has a clock that runs backwards at pass " + std::to_string(i + 1);
        if ((pass.input & ~(KeySet::ValidBits | DemoFile::WindowClosed)) != 0)
            return "holds unknown input at pass " + std::to_string(i + 1);
        previous = pass.clock;
    }
    return "";
}

std::string readEnd(ByteReader& in, DemoFile::End& end)
{
    std::uint32_t running = 0;
    if (!in.u32(end.level) || !in.u32(running) || !in.f32(end.heroX) || !in.f32(end.heroZ) ||
        !in.f32(end.heroHealth))
        return "is cut short at its end";
    if (end.level < 1 || end.level > HighestLevel || running > 1)
        return "has an impossible end (level " + std::to_string(end.level) + ")";
    end.running = running == 1;
    if (in.remaining() != 0)
        return "has " + std::to_string(in.remaining()) + " bytes after its end";
    return "";
}

} // namespace

std::vector<std::uint8_t> DemoFile::encode() const
{
    std::vector<std::uint8_t> out(std::begin(Magic), std::end(Magic));
    // The fixed fields after the magic take 56 bytes, so the 64 cover them and the vector need not
    // grow while it is filled.
    out.reserve(out.size() + 64 + KeySet::GameKeys.size() * 4 + passes.size() * PassBytes);
    appendU32(out, Version);
    appendU32(out, width);
    appendU32(out, height);
    appendU32(out, seed);
    appendF64(out, startClock);
    appendU32(out, startLevel);
    appendU32(out, static_cast<std::uint32_t>(KeySet::GameKeys.size()));
    for (KeyCode key : KeySet::GameKeys)
        appendU32(out, static_cast<std::uint32_t>(key));
    appendU32(out, static_cast<std::uint32_t>(passes.size()));
    for (const Pass& pass : passes) {
        appendF64(out, pass.clock);
        appendU32(out, pass.input);
        appendU32(out, pass.check);
    }
    appendU32(out, end.level);
    appendU32(out, end.running ? 1 : 0);
    appendF32(out, end.heroX);
    appendF32(out, end.heroZ);
    appendF32(out, end.heroHealth);
    return out;
}

// Fields are filled in as they are read, so after a failure `demo` may be partly overwritten; use
// it only when the result is empty.
std::string DemoFile::decode(const std::vector<std::uint8_t>& bytes, DemoFile& demo)
{
    if (bytes.empty())
        return "is empty";
    ByteReader in(bytes);
    std::string reason = readHeader(in, demo);
    if (reason.empty())
        reason = readKeyTable(in);
    if (reason.empty())
        reason = readPasses(in, demo);
    if (reason.empty())
        reason = readEnd(in, demo.end);
    return reason;
}

std::string DemoFile::read(const std::filesystem::path& path, DemoFile& demo)
{
    std::vector<std::uint8_t> bytes;
    if (!BinaryFile::read(path, bytes))
        return "cannot be read";
    return decode(bytes, demo);
}

bool DemoFile::write(const std::filesystem::path& path) const
{
    return BinaryFile::write(path, encode());
}
