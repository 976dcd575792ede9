#pragma once

#include "AssetSet.h"

namespace assetgen {

// The hero: a helmeted swordsman with a round shield, about 78 units tall, in "hero_running" (two
// strides per loop) and "hero_fighting" (one overhead sword stroke per loop), sharing one skin.
void addHeroAssets(AssetSet& assets);

} // namespace assetgen
