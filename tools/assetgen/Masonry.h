#pragma once

#include "Painters.h"

namespace assetgen {

// Stone painters for the level's scenery. All of them repeat across u = 0..1 (and the floor and wall
// tops across v too), so that neighbouring cells join without a seam.

// Courses of dressed blocks on one 100 x 100 face of a wall, v = 0 at the floor.
Painter stoneWall(int seed);
// Large capstones on top of a wall.
Painter wallTop(int seed);
// Irregular flagstones of a floor cell; the joints run along every edge of the cell.
Painter flagstones(int seed);
// Smooth dressed stone with vertical flutes, for columns.
Painter fluted(Rgb base, int seed, int flutes);
// Cross vaults with ribs seen from below, for the ceiling image.
Painter vaultedCeiling(int seed);

} // namespace assetgen
