/*
 * Turns a pose curve and a mesh builder into one animated, skinned model in the asset set.
 */
#include "FigureModel.h"

#include "BodyParts.h"
#include "Md2Assembly.h"

namespace assetgen {

void addFigureModel(AssetSet& assets, const std::string& name, int frameCount, const FigureBuilder& build,
                    const PoseCurve& poseAt, const Image& skin, TgaStyle style)
{
    const std::vector<Mesh> frames = animate(frameCount, [&](float phase) { return build(poseAt(phase)); });
    // Takes up to five characters after the last underscore: "ghoul_running" gives "runni".
    // Without an underscore, npos + 1 wraps to 0 and the name's start is used.
    const std::string prefix = name.substr(name.rfind('_') + 1, 5);
    assets.addModel(name, assembleMd2(frames, skin.width(), skin.height(), name, prefix), skin, style);
}

} // namespace assetgen
