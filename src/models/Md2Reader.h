#pragma once

#include "models/Md2Model.h"

#include <memory>
#include <string>

// Reads one MD2 model by bare name from ../Models/<name>.md2, with its skin from ../Textures/<name>.tga.
class Md2Reader {
public:
    // None when the name is unsafe, the file cannot be opened, or its identifier or version is wrong
    // (all silently), or when its counts, blocks or indices are bad or it has no key frames (with one
    // console line "<reason> - <path>"). `announce` writes the "* Loading Model: " line once the header passed.
    std::unique_ptr<Md2Model> read(const std::string& modelName, bool announce);
};
