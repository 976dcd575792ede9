#pragma once

// True when the name is a whole blank-separated token of the current context's extension string.
bool hasGlExtension(const char* extensionName);
// The same test on a given extension string; false for an empty name or one holding a blank.
bool extensionListHas(const char* extensions, const char* extensionName);
