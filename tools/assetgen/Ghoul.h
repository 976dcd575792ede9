#pragma once

#include "AssetSet.h"

namespace assetgen {

// The ghoul: a gaunt, hunched, grey-green melee monster about 68 units tall with long clawed arms and
// glowing eyes, in "ghoul_running", "ghoul_fighting" (alternating claw swipes) and "ghoul_standing".
void addGhoulAssets(AssetSet& assets);

} // namespace assetgen
