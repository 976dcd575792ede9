#pragma once

#include "app/KeyPress.h"
#include "render/RenderMode.h"

#include <string>

struct Game;

// Ready flags of the keys that act once per press.
struct KeyPresses {
    KeyPress f1, f2, f3, f4, r, space, e;
};

// Polls every key the game knows, in a fixed order, and acts on it (held keys every pass,
// toggles and actions once per press).
void handleKeys(Game& game);

// F2: 1 -> 2 -> 3 -> 4 -> 1; 4 or more (and 5) go to 1.
RenderMode nextRenderMode(RenderMode mode);
// The console line of a render mode chosen with F2, "RenderMode: Immediate" and so on.
std::string renderModeLine(RenderMode mode);
