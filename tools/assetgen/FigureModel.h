#pragma once

#include "AssetSet.h"
#include "Mesh.h"
#include "Rig.h"

#include <functional>
#include <string>

namespace assetgen {

using FigureBuilder = std::function<Mesh(const Pose&)>;
using PoseCurve = std::function<Pose(float phase)>;

// Adds one animated model of a figure: frameCount key frames of the pose curve over one loop, with the
// given skin saved under the model's name.
void addFigureModel(AssetSet& assets, const std::string& name, int frameCount, const FigureBuilder& build,
                    const PoseCurve& poseAt, const Image& skin, TgaStyle style);

} // namespace assetgen
