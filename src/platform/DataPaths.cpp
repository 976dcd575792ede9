#include "platform/DataPaths.h"

namespace {

// The system's own separator: the game's paths are written with backslashes, and systems that separate
// folders with '/' form the same relative paths with it.
#ifdef _WIN32
const std::string Separator = "\\";
#else
const std::string Separator = "/";
#endif

std::string dataFile(const char* folder, const std::string& fileName)
{
    return ".." + Separator + folder + Separator + fileName;
}

} // namespace

std::string DataPaths::level(int number)
{
    return dataFile("Levels", "CastleLevel" + std::to_string(number) + ".txt");
}

std::string DataPaths::model(const std::string& name)
{
    return dataFile("Models", name + ".md2");
}

std::string DataPaths::texture(const std::string& name)
{
    return dataFile("Textures", name + ".tga");
}

bool DataPaths::isSafeName(const std::string& name)
{
    return !name.empty() && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos &&
           name.find("..") == std::string::npos;
}
