/*
 * Loads a model by name: the file is read whole, parsed into a new model, and given its skin only
 * once the mesh has passed every check.
 */
#include "models/Md2Reader.h"

#include "platform/BinaryFile.h"
#include "platform/Console.h"
#include "platform/DataPaths.h"

#include <string>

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
    const std::string reason = Md2Mesh::parse(bytes, *model, headerOk);
    // Tested ahead of the reason, so a file of another kind is dropped without a console line even
    // though parse gave one.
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
