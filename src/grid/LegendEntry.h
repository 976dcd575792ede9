#pragma once

#include <string>

// One legend line of a level file: which model or monster kind stands on a map letter.
struct LegendEntry {
    char letter = 0;      // 'A' to 'Z'
    bool isEnemy = false; // kind character 'E'
    std::string name;     // model name (scenery) or monster kind name
};
