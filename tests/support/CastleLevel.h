#pragma once

#include <fstream>
#include <sstream>
#include <string>

// The text of castle level `number` as the repository keeps it (data/Levels/CastleLevel<number>.txt).
inline std::string castleLevelText(int number)
{
    std::ifstream in(std::string(DUNMOR_SOURCE_DIR) + "/data/Levels/CastleLevel" + std::to_string(number) + ".txt");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
