/*
 * Lays out an MD2 file in memory as little-endian bytes, whatever the byte order of the machine.
 * write() first computes every section's offset from the element counts, then appends the sections
 * in the same order, so a change to one section's size or place must be made in both halves. It
 * writes `commands` as they stand; a caller who wants them derived from the triangles stores the
 * result of commandsFor() in the file first.
 */
#include "writers/Md2Writer.h"

#include "platform/BinaryFile.h"

#include <cstring>

namespace {

class ByteWriter {
public:
    void i32(std::int32_t v)
    {
        // Lowest byte first: 0x01020304 is stored as 04 03 02 01. The shift works on the unsigned
        // value, so negative numbers keep their two's complement bits.
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>((static_cast<std::uint32_t>(v) >> shift) & 0xFF));
    }
    void i16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
    void u16(std::uint16_t v)
    {
        bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void u8(std::uint8_t v) { bytes.push_back(v); }
    void f32(float v)
    {
        std::int32_t raw;
        // Copies the bit pattern and does not convert the number: 1.0 becomes 0x3F800000.
        std::memcpy(&raw, &v, sizeof raw);
        i32(raw);
    }
    void text(const std::string& s, std::size_t width)
    {
        // Fills exactly `width` bytes, and the last is always 0: a 70-character skin name in a
        // field of 64 keeps 63 characters and its terminator.
        for (std::size_t i = 0; i < width; ++i)
            bytes.push_back(i < s.size() && i + 1 < width ? static_cast<std::uint8_t>(s[i]) : 0);
    }
    std::vector<std::uint8_t> bytes;
};

constexpr std::size_t SkinNameSize = 64;

} // namespace

std::vector<std::uint8_t> Md2Writer::write(const Md2File& file)
{
    // Every frame takes this many bytes, which lets a reader find frame n at frameOffset + n *
    // frameSize.
    const std::int32_t frameSize = static_cast<std::int32_t>(Md2Frame::HeaderSize + Md2PackedVertex::Size * file.vertexCount);
    const std::int32_t skinOffset = static_cast<std::int32_t>(Md2Header::Size);
    const std::int32_t texCoordOffset = skinOffset + static_cast<std::int32_t>(SkinNameSize * file.skins.size());
    const std::int32_t triangleOffset = texCoordOffset + static_cast<std::int32_t>(Md2TexCoord::Size * file.texCoords.size());
    const std::int32_t frameOffset = triangleOffset + static_cast<std::int32_t>(Md2Triangle::Size * file.triangles.size());
    const std::int32_t commandOffset = frameOffset + frameSize * static_cast<std::int32_t>(file.frames.size());
    const std::int32_t endOffset = commandOffset + static_cast<std::int32_t>(4 * file.commands.size());

    ByteWriter out;
    // Seventeen words, 68 bytes, which Md2Header::Size must match for the offsets to hold. The
    // order is the format's own; the command count is in words, while the offsets are in bytes.
    for (std::int32_t field : {Md2Header::Identifier, Md2Header::Version, file.skinWidth, file.skinHeight, frameSize,
                               static_cast<std::int32_t>(file.skins.size()), file.vertexCount,
                               static_cast<std::int32_t>(file.texCoords.size()),
                               static_cast<std::int32_t>(file.triangles.size()),
                               static_cast<std::int32_t>(file.commands.size()),
                               static_cast<std::int32_t>(file.frames.size()), skinOffset, texCoordOffset,
                               triangleOffset, frameOffset, commandOffset, endOffset})
        out.i32(field);
    for (const std::string& skin : file.skins)
        out.text(skin, SkinNameSize);
    for (const Md2TexCoord& tc : file.texCoords) {
        out.i16(tc.s);
        out.i16(tc.t);
    }
    for (const Md2Triangle& triangle : file.triangles) {
        for (std::uint16_t v : triangle.vertex)
            out.u16(v);
        for (std::uint16_t t : triangle.texCoord)
            out.u16(t);
    }
    for (const Md2Frame& frame : file.frames) {
        for (float s : frame.scale)
            out.f32(s);
        for (float t : frame.translate)
            out.f32(t);
        // The name may fill its whole array without a terminator, so the length search is bounded
        // by the array's size.
        out.text(std::string(frame.name, strnlen(frame.name, sizeof frame.name)), sizeof frame.name);
        for (std::int32_t i = 0; i < file.vertexCount; ++i) {
            // Keeps each frame at frameSize: with a vertexCount of 5, a frame holding 3 vertices
            // gets 2 default ones, and a frame holding 7 loses its last 2.
            const Md2PackedVertex v = i < static_cast<std::int32_t>(frame.vertices.size()) ? frame.vertices[i]
                                                                                           : Md2PackedVertex{};
            out.u8(v.x);
            out.u8(v.y);
            out.u8(v.z);
            out.u8(v.normalIndex);
        }
    }
    for (std::int32_t word : file.commands)
        out.i32(word);
    return out.bytes;
}

bool Md2Writer::save(const std::filesystem::path& path, const Md2File& file)
{
    return BinaryFile::write(path, write(file));
}

std::vector<std::int32_t> Md2Writer::commandsFor(const Md2File& file)
{
    std::vector<std::int32_t> words;
    auto floatWord = [](float f) {
        std::int32_t raw;
        std::memcpy(&raw, &f, sizeof raw);
        return raw;
    };
    for (const Md2Triangle& triangle : file.triangles) {
        // A positive count means a strip in MD2 commands. Each triangle takes 1 + 3 * 3 = 10
        // words, so two triangles and the closing 0 make 21.
        words.push_back(3);
        for (int k = 0; k < 3; ++k) {
            // An index past the end falls back to a default coordinate, so the word count per
            // triangle stays the same.
            const Md2TexCoord tc = triangle.texCoord[k] < file.texCoords.size() ? file.texCoords[triangle.texCoord[k]]
                                                                                : Md2TexCoord{};
            // Texel positions become fractions of the skin, so its sizes must not be 0: s = 64 on
            // a skin 256 wide gives 0.25.
            words.push_back(floatWord(static_cast<float>(tc.s) / static_cast<float>(file.skinWidth)));
            words.push_back(floatWord(static_cast<float>(tc.t) / static_cast<float>(file.skinHeight)));
            words.push_back(triangle.vertex[k]);
        }
    }
    words.push_back(0);
    return words;
}
