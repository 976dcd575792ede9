#pragma once

#include "level/LegendEntry.h"

#include <istream>
#include <string>
#include <vector>

// The text part of a level file: size, legend and the joined map lines, checked but not yet turned
// into models, pools or monsters.
struct LevelText {
    int width = 0;
    int height = 0;
    std::vector<LegendEntry> legend;
    std::string mapText; // all map lines joined without their line ends (LF or CR LF)

    // Reads and checks the text; false on the first failed check (no message).
    // On failure the fields hold what was read so far.
    bool parse(std::istream& in);
};
