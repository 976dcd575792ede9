#pragma once

#include <cstdint>

// A monster kind named in the level legend; its index addresses its models in the manager's three sets.
struct MonsterKind {
    char letter = 0;
    std::int32_t index = 0;
    bool caster = false; // name begins with 'z' or 'Z': throws fireballs
    bool brute = false;  // name begins with 't' or 'T'
};
