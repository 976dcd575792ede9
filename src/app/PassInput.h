#pragma once

#include "platform/KeySet.h"

// What a pass reads from its player: the keys down and whether the window is still open.
struct PassInput {
    KeySet keys;
    bool windowOpen = true;
};
