#pragma once

#include <string>

// Makes a new private folder "<prefix>-XXXXXX" in the temporary folder (TMPDIR, else /tmp) and returns its
// path; throws std::runtime_error when it cannot be made (also when TMPDIR names no folder).
std::string makeTemporaryFolder(const std::string& prefix);
