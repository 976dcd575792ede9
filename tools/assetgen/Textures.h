#pragma once

#include "AssetSet.h"

namespace assetgen {

// The textures that belong to no model: "fire" (the particle glow, 32-bit with alpha), "ceiling" (the
// vaulted ceiling that the healing pools mirror) and the small bar images "bar", "herobar" and
// "monsterbar".
void addEffectTextures(AssetSet& assets);

} // namespace assetgen
