#pragma once

#include "platform/KeySet.h"

#include <vector>

// A player's script for tests: before a pass reads its keys, a key goes down or up. A tap is a down and an
// up before the same pass.
struct KeyChange {
    int pass;
    int key;
    bool down;
};

// Walks, turns, swings, drinks, auto-walks and switches render modes and culling on castle level 1 for
// 300 passes, past the damage grace so that monsters close in; the short form of the sanitized build plays
// the first half of it.
constexpr int ScriptPasses = DUNMOR_SHORT_RUNS ? 150 : 300;
std::vector<KeyChange> castleScript();

// The keys down in each of `passes` passes when the script is handed to the pass as data, read as the
// window reads keys: a key is down in a pass when it is down after the pass's changes or went down in them
// (a tap), and up otherwise: a key let up before a pass is up in it unless it went down again there.
std::vector<KeySet> keysPerPass(const std::vector<KeyChange>& script, int passes);
