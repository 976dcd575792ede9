#include "platform/DataPaths.h"

std::string DataPaths::level(int number)
{
    return "../Levels/CastleLevel" + std::to_string(number) + ".txt";
}

std::string DataPaths::model(const std::string& name)
{
    return "../Models/" + name + ".md2";
}

std::string DataPaths::texture(const std::string& name)
{
    return "../Textures/" + name + ".tga";
}

bool DataPaths::isSafeName(const std::string& name)
{
    return !name.empty() && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos &&
           name.find("..") == std::string::npos;
}
