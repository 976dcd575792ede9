#include "textures/TgaReader.h"

// Placeholder: the reader lands with the texture work.
const char* tgaErrorMessage(TgaError) { return ""; }
TgaError decodeTga(const std::vector<std::uint8_t>&, TgaImage&) { return TgaError::FileNotFound; }
bool ReadTga(TgaImage&, const std::string&) { return false; }
void uploadCheckerboard(TgaImage&) {}
