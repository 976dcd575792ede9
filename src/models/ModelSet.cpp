#include "models/ModelSet.h"

// Placeholder: model sets land with the model work.
bool ModelSet::load(const std::string&, bool) { ++loadCount; modelList.emplace_back(); return true; }
DrawStats ModelSet::draw(int, float, float, float, float, RenderMode) { return DrawStats{}; }
void ModelSet::animate(float) {}
void ModelSet::resetFrames() {}
Md2Model* ModelSet::model(int) const { return nullptr; }
bool ModelSet::bindSkin(int) const { return false; }
