#pragma once

#include "AssetSet.h"

namespace assetgen {

// The level's scenery, each centred on its cell (x and z from -50 to 50, floor at y = 0):
// "wall" (a stone block filling the cell, 100 high), "floor" (a flagstone tile), "torch" (a brazier with
// a flickering flame, drawn over a floor tile), "pillar" and "crate" (blocking objects on a floor tile of
// their own, since nothing else is drawn on their cells), and "tt1" (a small gem).
void addSceneryAssets(AssetSet& assets);

} // namespace assetgen
