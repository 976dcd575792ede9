#pragma once

#include <string>

// Paths of the data files, relative to the working directory: ../Levels, ../Models, ../Textures, with the
// system's separator (..\Levels\CastleLevel1.txt on Windows).
class DataPaths {
public:
    static std::string level(int number);
    static std::string model(const std::string& name);
    static std::string texture(const std::string& name);

    // A bare file name that stays inside its data folder: not empty, no '/', '\\', ".." or NUL.
    static bool isSafeName(const std::string& name);
};
