#pragma once

#include "BenchResults.h"

#include <string>
#include <vector>

// Every measured frame of every level as one CSV row; the GPU time is empty where it is not known.
class FrameCsv {
public:
    // The columns, in order.
    static const std::vector<std::string>& columns();
    // The header line and one row per measured frame.
    static std::string text(const std::vector<LevelResults>& levels);
};
