#pragma once

#include <string>
#include <vector>

// Checks that each named PNG in `folder` is a 1024 x 600 frame of the castle (lit nearly everywhere and
// textured) and differs from the one named before it.
void expectGamePictures(const std::string& folder, const std::vector<std::string>& names);
