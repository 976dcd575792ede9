#include "textures/TextureSet.h"

// Placeholder: texture loading lands with the texture work.
TextureEntry loadTextureFile(const std::string&) { return TextureEntry{}; }
bool TextureSet::load(const std::string&) { return true; }
bool TextureSet::bind() const { return false; }
