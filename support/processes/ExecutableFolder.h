#pragma once

#include <filesystem>

// The folder of the running executable (the working folder when it cannot be told): for the staged tools,
// the bin folder with Levels, Models and Textures beside it.
std::filesystem::path executableFolder();
