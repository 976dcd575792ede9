/*
 * Feeds raw bytes to one reader and packs what came of it into a ReaderOutcome: the first field is
 * the refusal reason, the second the first broken promise. For TGA, MD2 and level text the helpers
 * in the unnamed namespace examine the accepted object and return a problem text, empty when they
 * find none. Demo and result files are instead written out again and compared. An outcome with an
 * empty first field and a filled second one means that the input was accepted but a promise was
 * broken.
 */
#include "support/ReaderChecks.h"

#include "demo/DemoFile.h"
#include "grid/LevelText.h"
#include "models/Md2Mesh.h"
#include "results/ResultFile.h"
#include "textures/TgaReader.h"

#include <sstream>

namespace {

std::string tgaAcceptedProblem(const TgaImage& image)
{
    const TgaHeader& h = image.header;
    // Widened to 64 bits before multiplying, so the product is not computed in int. A 2 x 2
    // picture of 3 bytes a pixel gives 12.
    const std::int64_t expected = std::int64_t{h.width} * h.height * image.bytesPerPixel;
    if (image.imageSize != expected)
        return "image size " + std::to_string(image.imageSize) + " is not width x height x bytes per pixel";
    // Compares what was really stored with the size already proved right, so a short or overlong
    // buffer shows even when the size field is correct.
    if (image.pixels.size() != static_cast<std::size_t>(image.imageSize))
        return "pixel buffer of " + std::to_string(image.pixels.size()) + " bytes for an image of " +
               std::to_string(image.imageSize);
    if (image.pixelFormat != (h.bitsPerPixel == 32 ? TgaImage::Rgba : TgaImage::Rgb))
        return "pixel format does not match " + std::to_string(h.bitsPerPixel) + " bits";
    return "";
}

std::string md2CountsProblem(const Md2Mesh& model)
{
    // A negative count turns into a huge unsigned value in the cast and so fails the comparison. A
    // model without frames counts as a problem even when its frame count is 0 too.
    if (model.frames.size() != static_cast<std::size_t>(model.frameCount) || model.frames.empty())
        return "frames do not match the frame count";
    if (model.triangles.size() != static_cast<std::size_t>(model.triangleCount) ||
        model.texCoords.size() != static_cast<std::size_t>(model.texCoordCount) ||
        model.commands.size() != static_cast<std::size_t>(model.commandCount))
        return "a block does not match its count";
    for (const Md2Frame& frame : model.frames) {
        if (frame.vertices.size() != static_cast<std::size_t>(model.vertexCount))
            return "a frame does not hold vertexCount vertices";
    }
    for (const Md2Triangle& triangle : model.triangles) {
        for (int k = 0; k < 3; ++k) {
            if (triangle.vertex[k] >= model.vertexCount || triangle.texCoord[k] >= model.texCoordCount)
                return "an accepted triangle indexes outside its blocks";
        }
    }
    // Written as a negated "greater than" so that NaN fails as well; a plain "<= 0" test would let
    // it through.
    if (!(model.skinWidth > 0.0f && model.skinHeight > 0.0f))
        return "accepted skin size is not positive";
    return "";
}

// Expects one mesh entry for each triangle corner, with nothing shared between triangles: 2
// triangles make 6 corners, hence 18 position numbers, 12 texture coordinates, 6 normals and 6
// vertex indices.
std::string meshProblem(const Md2Mesh& model, const FrameMesh& mesh)
{
    const std::size_t corners = model.triangles.size() * 3;
    if (mesh.cornerCount != static_cast<std::int32_t>(corners) || mesh.triangleCount != model.triangleCount ||
        mesh.uvCount != mesh.cornerCount || mesh.indexCount != mesh.cornerCount)
        return "frame mesh counts do not match the triangles";
    if (mesh.positions.size() != corners * 3 || mesh.uvs.size() != corners * 2 || mesh.normals.size() != corners ||
        mesh.vertexIndices.size() != corners)
        return "frame mesh arrays are not sized to the corners";
    for (std::int32_t v : mesh.vertexIndices) {
        if (v < 0 || v >= model.vertexCount)
            return "frame mesh corner names a vertex outside the frame";
    }
    return "";
}

// The counts, then the frame meshes that every accepted model is turned into.
std::string md2AcceptedProblem(Md2Mesh& model)
{
    // The counts and indexes come first, so that meshes are built only from a model whose blocks
    // are consistent.
    std::string problem = md2CountsProblem(model);
    if (!problem.empty())
        return problem;
    // Fills model.frameMeshes, which is why the model is taken by non-const reference.
    model.buildFrameMeshes();
    if (model.frameMeshes.size() != model.frames.size())
        return "one frame mesh per key frame expected";
    for (const FrameMesh& mesh : model.frameMeshes) {
        problem = meshProblem(model, mesh);
        if (!problem.empty())
            return problem;
    }
    return "";
}

std::string levelTextProblem(const LevelText& text)
{
    // The later size comparison relies on this range: neither factor is negative there, and the
    // product stays at 10000 or less.
    if (text.width < 0 || text.width > LevelText::MaxSize || text.height < 0 || text.height > LevelText::MaxSize)
        return "accepted size outside 0 to 100";
    if (text.legend.size() > static_cast<std::size_t>(LevelText::MaxLegend))
        return "accepted more than 20 legend entries";
    for (const LegendEntry& entry : text.legend) {
        if (entry.letter < 'A' || entry.letter > 'Z' || entry.name.empty())
            return "accepted a legend entry without letter or name";
    }
    // Only too little text is a problem; a 5 x 5 level needs at least 25 characters and may hold
    // more.
    if (text.mapText.size() < static_cast<std::size_t>(text.width) * static_cast<std::size_t>(text.height))
        return "accepted a map text shorter than width x height";
    return "";
}

} // namespace

ReaderOutcome checkTgaInput(const std::uint8_t* data, std::size_t size)
{
    // The copy is exactly as long as the input, so a read past its end leaves the allocation,
    // where an address sanitizer can see it.
    const std::vector<std::uint8_t> bytes(data, data + size);
    TgaImage image;
    const TgaError error = decodeTga(bytes, image);
    // A refusal has a promise of its own: the image must come back without pixels, so no caller
    // can go on with half a picture.
    if (error != TgaError::None)
        return {tgaErrorMessage(error), image.pixels.empty() ? "" : "refused image keeps pixels"};
    return {"", tgaAcceptedProblem(image)};
}

ReaderOutcome checkMd2Input(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> bytes(data, data + size);
    Md2Mesh model;
    bool headerOk = false;
    const std::string reason = Md2Mesh::parse(bytes, model, headerOk);
    // Tested before the ordinary refusal because the reason is empty here: a header that is not
    // approved must come with a reason, otherwise it would pass for an accepted model.
    if (!headerOk && reason.empty())
        return {"", "a file with a wrong identifier or version was accepted"};
    if (!reason.empty())
        return {reason, ""};
    return {"", md2AcceptedProblem(model)};
}

ReaderOutcome checkLevelTextInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    LevelText text;
    const std::string reason = text.parse(in);
    if (!reason.empty())
        return {reason, ""};
    return {"", levelTextProblem(text)};
}

ReaderOutcome checkDemoInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::uint8_t> bytes(data, data + size);
    DemoFile demo;
    const std::string reason = DemoFile::decode(bytes, demo);
    if (!reason.empty())
        return {reason, ""};
    return {"", demo.encode() == bytes ? "" : "an accepted demo does not write back to the bytes it was read from"};
}

ReaderOutcome checkResultInput(const std::uint8_t* data, std::size_t size)
{
    // Built from pointer and length, so zero bytes inside the input reach the parser instead of
    // ending the text.
    const std::string text(reinterpret_cast<const char*>(data), size);
    ResultFile file;
    const std::string reason = ResultFile::parse(text, file);
    if (!reason.empty())
        return {reason, reason.find('\n') == std::string::npos ? "" : "a refusal of more than one line"};
    // What an accepted file holds is written again and read back the same.
    ResultFile again;
    const std::string written = file.json();
    if (!ResultFile::parse(written, again).empty())
        return {"", "an accepted file does not read back as written"};
    // The second writing is compared with the first, not with the input, so an accepted file may
    // differ from json() in its layout as long as its contents survive the round trip.
    return {"", again.json() == written ? "" : "an accepted file does not read back as written"};
}

const std::vector<ReaderCheck>& readerChecks()
{
    // Built once, on the first call, and kept until the program ends, so callers may hold on to
    // the reference.
    static const std::vector<ReaderCheck> checks = {
        {"tga", checkTgaInput},
        {"md2", checkMd2Input},
        {"level", checkLevelTextInput},
        {"demo", checkDemoInput},
        {"result", checkResultInput},
    };
    return checks;
}
