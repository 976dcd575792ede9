#pragma once

#include <string>

// Whether a server accepts connections on a local (Unix domain) socket file: a file left by a server that
// ended accepts none.
bool localSocketListens(const std::string& path);
