#pragma once

#include "AssetSet.h"

namespace assetgen {

// The zauberer: a bearded caster in a long starry robe and pointed hat with an orb-topped staff, about
// 88 units tall with the hat, in "zauberer_running", "zauberer_fighting" (raising the staff and
// thrusting it forward to cast) and "zauberer_standing".
void addZaubererAssets(AssetSet& assets);

} // namespace assetgen
