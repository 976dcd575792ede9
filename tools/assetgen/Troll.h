#pragma once

#include "AssetSet.h"

namespace assetgen {

// The troll: a massive, stooped brute about 90 units tall with a studded club, tusks and a fur loincloth,
// in "troll_running", "troll_fighting" (an overhead smash) and "troll_standing".
void addTrollAssets(AssetSet& assets);

} // namespace assetgen
