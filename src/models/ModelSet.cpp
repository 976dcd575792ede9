/*
 * Keeps models in load order and turns an index into a draw, its figures or a skin binding. load
 * appends one slot per call, null when the reader returns nothing, so users of a slot either go
 * through model() and test the result or test the pointer themselves. animate moves the key frame
 * stored in the model, so one model drawn at several places shows the same pose.
 */
#include "models/ModelSet.h"

#include "models/Md2Reader.h"
#include "models/ModelRenderer.h"
#include "platform/Gl.h"

bool ModelSet::load(const std::string& modelName, bool announce)
{
    std::unique_ptr<Md2Model> loaded = Md2Reader().read(modelName, announce);
    if (loaded) {
        loaded->frameStep = 1.0f;
        buildRenderData(*loaded);
    }
    modelList.push_back(std::move(loaded));
    ++loadCount;
    return true;
}

DrawStats ModelSet::draw(int index, float x, float y, float z, float yaw, RenderMode mode)
{
    Md2Model* drawn = model(index);
    if (drawn == nullptr)
        return DrawStats{};
    glPushMatrix();
    // OpenGL applies the last matrix first: the model turns about its own origin and then moves to
    // (x, y, z). Swapped, the turn would swing it round the outer origin.
    glTranslatef(x, y, z);
    glRotatef(yaw, 0.0f, 1.0f, 0.0f);
    const DrawStats stats = drawModel(*drawn, mode);
    glPopMatrix();
    return stats;
}

DrawStats ModelSet::stats(int index, RenderMode mode) const
{
    const Md2Model* counted = model(index);
    return counted == nullptr ? DrawStats{} : modelStats(*counted, mode);
}

// A model steps at most once per call; its next step falls due 1 / frameCount seconds after the time of
// its last step. Key frames 0 to frameCount - 2 are shown: the last one of the file never is.
void ModelSet::animate(float now)
{
    for (const std::unique_ptr<Md2Model>& m : modelList) {
        if (!m || m->frameCount <= 0)
            continue;
        const double frames = static_cast<double>(m->frameCount);
        if (static_cast<double>(now) < m->lastAdvanceTime + 1.0 / frames)
            continue;
        // Storing now instead of the due time drops missed steps: with 20 frames a step falls due
        // every 0.05 s, and a call 0.2 s late still moves one step.
        m->lastAdvanceTime = now;
        m->currentFrame += m->frameStep;
        if (m->currentFrame > static_cast<float>(m->frameCount - 2))
            m->currentFrame = 0.0f;
    }
}

void ModelSet::resetFrames()
{
    for (const std::unique_ptr<Md2Model>& m : modelList) {
        if (m)
            m->currentFrame = 0.0f;
    }
}

Md2Model* ModelSet::model(int index) const
{
    if (index < 0 || index >= size())
        return nullptr;
    return modelList[static_cast<std::size_t>(index)].get();
}

bool ModelSet::bindSkin(int index) const
{
    const Md2Model* m = model(index);
    return m != nullptr && m->skin && m->skin->bind();
}
