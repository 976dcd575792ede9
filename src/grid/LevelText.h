#pragma once

#include "grid/LegendEntry.h"

#include <istream>
#include <string>
#include <vector>

// The text part of a level file: size, legend and the joined map lines, checked but not yet turned
// into models, pools or monsters.
struct LevelText {
    static constexpr int MaxSize = 100;  // cells along either side
    static constexpr int MaxLegend = 20; // legend entries

    int width = 0;
    int height = 0;
    std::vector<LegendEntry> legend;
    std::string mapText; // all map lines joined without their line ends (LF or CR LF)

    // Reads and checks the text. Returns an empty string when it passes, else the reason of the first
    // failed check (the game does not print it); on failure the fields hold what was read so far.
    std::string parse(std::istream& in);
};
