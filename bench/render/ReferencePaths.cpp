#include "ReferencePaths.h"

#include "GameModels.h"
#include "models/Md2Model.h"
#include "platform/Clock.h"

#include <algorithm>

namespace {

// The key frame the game shows after `frame`: it steps through 0 to frameCount - 2 and wraps (ModelSet::animate).
std::size_t nextShownFrame(std::size_t frame, std::int32_t frameCount)
{
    return static_cast<std::int64_t>(frame) + 1 > frameCount - 2 ? 0 : frame + 1;
}

} // namespace

ReferencePaths::ReferencePaths(DrawPath drawPath, bool blendFrames) : path(drawPath), blend(blendFrames) {}

ReferencePaths::~ReferencePaths() = default;

// A model still there with our hook keeps its buffers. A model that is gone, or a new model at the address
// of one that is gone (it has no hook yet), frees the old buffers.
void ReferencePaths::releaseGone(const std::vector<Md2Model*>& models)
{
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const Entry& entry) {
                                     const auto live = std::find(models.begin(), models.end(), entry.model);
                                     return live == models.end() || !(*live)->drawHook;
                                 }),
                  entries.end());
}

bool ReferencePaths::attach(Game& game, std::string& error)
{
    if (path == DrawPath::Shader && !shader) {
        shader = BlendShader::build(ShaderProcs::load(), error);
        if (!shader)
            return false;
    }
    const std::vector<Md2Model*> models = modelsOf(game);
    releaseGone(models);
    for (Md2Model* model : models) {
        if (model->drawHook)
            continue;
        auto data = std::make_unique<ReferenceModel>(ReferenceModel::upload(IndexedMesh::build(*model)));
        const ReferenceModel* drawn = data.get();
        model->drawHook = [this, drawn](const Md2Model& m) { return draw(*drawn, m); };
        entries.push_back(Entry{model, std::move(data)});
    }
    return true;
}

void ReferencePaths::detach(Game& game)
{
    for (Md2Model* model : modelsOf(game))
        model->drawHook = nullptr;
    entries.clear();
    shader.reset();
}

std::size_t ReferencePaths::bufferBytes() const
{
    std::size_t bytes = 0;
    for (const Entry& entry : entries)
        bytes += entry.data->bufferBytes();
    return bytes;
}

DrawStats ReferencePaths::draw(const ReferenceModel& data, const Md2Model& model) const
{
    const auto frame = static_cast<std::size_t>(model.currentFrame);
    if (path != DrawPath::Shader)
        return data.drawIndexed(frame);
    if (!blend)
        return data.drawBlended(shader, frame, frame, 0.0f);
    const double sinceStep = (Clock::now() - model.lastAdvanceTime) * static_cast<double>(model.frameCount);
    const auto factor = static_cast<float>(std::clamp(sinceStep, 0.0, 1.0));
    return data.drawBlended(shader, frame, nextShownFrame(frame, model.frameCount), factor);
}
