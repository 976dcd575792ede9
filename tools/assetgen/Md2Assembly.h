#pragma once

#include "Mesh.h"
#include "writers/Md2File.h"

#include <string>
#include <vector>

namespace assetgen {

// Turns the key frames of one model (built by the same calls, so with equal vertex, texture-coordinate
// and triangle lists) into MD2 content for a skin of the given size. World positions are stored in the
// file's axes as file x = world z, file y = world x, file z = world y, the inverse of the game's mapping,
// and packed into bytes with a scale and translate of their own per frame.
// Frames are named prefix00, prefix01, ...; the skin name is stored as "<modelName>.tga".
Md2File assembleMd2(const std::vector<Mesh>& frames, int skinWidth, int skinHeight, const std::string& modelName,
                    const std::string& framePrefix);

} // namespace assetgen
