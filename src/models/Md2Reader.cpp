#include "models/Md2Reader.h"

#include "platform/BinaryFile.h"
#include "platform/ByteReader.h"
#include "platform/Console.h"
#include "platform/DataPaths.h"

#include <string>

// Every block is checked against the file length before it is read, so the reads below cannot run short.
namespace {

std::string checkCounts(const Md2Header& header)
{
    if (header.vertexCount < 0 || header.texCoordCount < 0 || header.triangleCount < 0 ||
        header.commandCount < 0 || header.frameCount < 0)
        return "Negative count in model header";
    if (header.frameCount == 0)
        return "Model has no key frames";
    if (header.vertexCount > Md2Reader::MaxVertices)
        return "Too many vertices in model (" + std::to_string(header.vertexCount) + ")";
    if (header.frameCount > Md2Reader::MaxFrames)
        return "Too many key frames in model (" + std::to_string(header.frameCount) + ")";
    const std::int64_t corners = std::int64_t{header.frameCount} * header.triangleCount * 3;
    if (corners > Md2Reader::MaxCorners)
        return "Model too large (" + std::to_string(header.frameCount) + " frames of " +
               std::to_string(header.triangleCount) + " triangles)";
    if (header.skinWidth <= 0 || header.skinHeight <= 0)
        return "Invalid skin size in model header";
    return "";
}

std::size_t frameRecordSize(std::int32_t vertexCount)
{
    return Md2Frame::HeaderSize + Md2PackedVertex::Size * static_cast<std::size_t>(vertexCount);
}

// Nothing is read from a block without records, so its offset is never used and may point anywhere.
bool blockFits(const ByteReader& in, std::int32_t offset, std::int32_t count, std::size_t recordSize)
{
    if (count == 0)
        return true;
    return offset >= 0 && in.fits(static_cast<std::size_t>(offset), static_cast<std::size_t>(count), recordSize);
}

std::string checkBlocks(const Md2Header& header, const ByteReader& in)
{
    struct Block {
        const char* name;
        std::int32_t offset;
        std::int32_t count;
        std::size_t recordSize;
    };
    const Block blocks[] = {
        {"texture coordinates", header.texCoordOffset, header.texCoordCount, Md2TexCoord::Size},
        {"triangles", header.triangleOffset, header.triangleCount, Md2Triangle::Size},
        {"frames", header.frameOffset, header.frameCount, frameRecordSize(header.vertexCount)},
        {"GL commands", header.commandOffset, header.commandCount, 4},
    };
    for (const Block& block : blocks) {
        if (!blockFits(in, block.offset, block.count, block.recordSize))
            return std::string("Model ") + block.name + " lie beyond the end of the file";
    }
    return "";
}

void readTexCoords(ByteReader& in, const Md2Header& header, Md2Model& model)
{
    in.seek(static_cast<std::size_t>(header.texCoordOffset));
    model.texCoords.resize(static_cast<std::size_t>(header.texCoordCount));
    for (Md2TexCoord& tc : model.texCoords) {
        in.i16(tc.s);
        in.i16(tc.t);
    }
}

void readTriangles(ByteReader& in, const Md2Header& header, Md2Model& model)
{
    in.seek(static_cast<std::size_t>(header.triangleOffset));
    model.triangles.resize(static_cast<std::size_t>(header.triangleCount));
    for (Md2Triangle& triangle : model.triangles) {
        for (std::uint16_t& v : triangle.vertex)
            in.u16(v);
        for (std::uint16_t& t : triangle.texCoord)
            in.u16(t);
    }
}

// Frames follow one another at 40 + 4 * vertexCount bytes; the header's frame size is not consulted.
void readFrames(ByteReader& in, const Md2Header& header, Md2Model& model)
{
    in.seek(static_cast<std::size_t>(header.frameOffset));
    model.frames.resize(static_cast<std::size_t>(header.frameCount));
    for (Md2Frame& frame : model.frames) {
        for (float& s : frame.scale)
            in.f32(s);
        for (float& t : frame.translate)
            in.f32(t);
        in.bytes(reinterpret_cast<std::uint8_t*>(frame.name), sizeof frame.name);
        frame.vertices.resize(static_cast<std::size_t>(header.vertexCount));
        for (Md2PackedVertex& v : frame.vertices) {
            in.u8(v.x);
            in.u8(v.y);
            in.u8(v.z);
            in.u8(v.normalIndex);
        }
    }
}

void readCommands(ByteReader& in, const Md2Header& header, Md2Model& model)
{
    in.seek(static_cast<std::size_t>(header.commandOffset));
    model.commands.resize(static_cast<std::size_t>(header.commandCount));
    for (std::int32_t& word : model.commands)
        in.i32(word);
}

std::string checkTriangles(const Md2Model& model)
{
    for (std::size_t t = 0; t < model.triangles.size(); ++t) {
        for (int k = 0; k < 3; ++k) {
            const Md2Triangle& triangle = model.triangles[t];
            if (triangle.vertex[k] >= model.vertexCount)
                return "Triangle " + std::to_string(t) + " uses vertex " + std::to_string(triangle.vertex[k]) +
                       " of " + std::to_string(model.vertexCount);
            if (triangle.texCoord[k] >= model.texCoordCount)
                return "Triangle " + std::to_string(t) + " uses texture coordinate " +
                       std::to_string(triangle.texCoord[k]) + " of " + std::to_string(model.texCoordCount);
        }
    }
    return "";
}

} // namespace

std::string Md2Reader::parse(const std::vector<std::uint8_t>& bytes, Md2Model& model, bool& headerOk)
{
    ByteReader in(bytes);
    Md2Header header;
    // A partial read leaves the missing fields 0, so a short file of another kind fails the identifier test.
    const bool complete = header.read(in);
    headerOk = header.identifier == Md2Header::Identifier && header.version == Md2Header::Version;
    if (!headerOk)
        return "Not an MD2 file";
    if (!complete)
        return "Model header truncated";
    std::string reason = checkCounts(header);
    if (reason.empty())
        reason = checkBlocks(header, in);
    if (!reason.empty())
        return reason;

    model.skinWidth = static_cast<float>(header.skinWidth);
    model.skinHeight = static_cast<float>(header.skinHeight);
    model.vertexCount = header.vertexCount;
    model.texCoordCount = header.texCoordCount;
    model.triangleCount = header.triangleCount;
    model.frameCount = header.frameCount;
    model.commandCount = header.commandCount;
    readTexCoords(in, header, model);
    readTriangles(in, header, model);
    readFrames(in, header, model);
    readCommands(in, header, model);
    return checkTriangles(model);
}

std::unique_ptr<Md2Model> Md2Reader::read(const std::string& modelName, bool announce)
{
    if (!DataPaths::isSafeName(modelName))
        return nullptr;
    const std::string path = DataPaths::model(modelName);
    std::vector<std::uint8_t> bytes;
    if (!BinaryFile::read(path, bytes))
        return nullptr;
    auto model = std::make_unique<Md2Model>();
    bool headerOk = false;
    const std::string reason = parse(bytes, *model, headerOk);
    if (!headerOk)
        return nullptr;
    if (announce)
        Console::field("* Loading Model: ", path);
    if (!reason.empty()) {
        Console::line(reason + " - " + path);
        return nullptr;
    }
    model->skin = std::make_unique<TextureSet>();
    model->skin->load(DataPaths::texture(modelName));
    return model;
}
