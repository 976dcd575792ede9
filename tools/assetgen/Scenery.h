#pragma once

#include "AssetSet.h"

namespace assetgen {

// The level's scenery, each centred on its cell (x and z from -50 to 50, floor at y = 0):
// "wall" (a stone block filling the cell, 100 high), "floor" (a flagstone tile), "torch" (a brazier with
// a flickering flame, drawn over a floor tile), "pillar" and "crate" (blocking objects on a floor tile of
// their own, since nothing else is drawn on their cells), and "tt1" (a small gem).
//
// The game lights the scenery per vertex, so a face needs its vertices only as close as the light's fall-off
// across it needs to look smooth: SceneryDetail says how finely the flat faces are cut, and its defaults are
// what the game ships.
struct SceneryDetail {
    // Quads along each edge of a floor tile: vertices 50 units apart keep the interpolated light of the lamp
    // above the hero within 6 % of full light of its true fall-off (one quad a tile: 11 %, in facets).
    int floorDivisions = 2;
    int wallDivisions = 2; // quads along each edge of a wall's face, for the same light
};
void addSceneryAssets(AssetSet& assets, const SceneryDetail& detail = {});

} // namespace assetgen
