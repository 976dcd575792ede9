#pragma once

#include "models/Md2Model.h"
#include "render/DrawStats.h"
#include "render/RenderMode.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// An ordered list of models loaded by name, drawn by index and animated together by time.
class ModelSet {
public:
    // Reads, builds and appends the model. A model the reader refuses leaves an empty slot at its index,
    // so later models keep their indices. Always true.
    bool load(const std::string& modelName, bool announce);
    // Draws model `index` at (x, y, z) turned by yaw degrees about +y; {0, 0} for an empty or missing slot.
    DrawStats draw(int index, float x, float y, float z, float yaw, RenderMode mode);
    // What draw would report for model `index`, without drawing.
    DrawStats stats(int index, RenderMode mode) const;
    // Steps each model's key frame when 1 / frameCount seconds have passed since its last step.
    void animate(float now);
    // Restarts every model at key frame 0.
    void resetFrames();

    int size() const { return static_cast<int>(modelList.size()); }
    // The model at index, or null for an empty slot or an index outside the list.
    Md2Model* model(int index) const;
    // Binds the skin of model `index` when it has one; otherwise the previous binding stays.
    bool bindSkin(int index) const;

    std::vector<std::unique_ptr<Md2Model>> modelList;
    std::int32_t loadCount = 0;
};
