#pragma once

#include "pictures/Screenshot.h"

#include <string>

// A picture the Windows build's demo tool saved (a 24-bit TGA file) as a capture, rows bottom to top in
// RGBA like Screenshot::capture; an empty picture when the file is no such TGA file.
Screenshot readTgaPicture(const std::string& path);
