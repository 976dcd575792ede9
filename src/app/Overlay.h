#pragma once

struct FrameProbe;
struct Game;

// The hero's health bar top left and, top right, the bar of the monster engaged with him.
// Ends by popping the model-view matrix that the main loop pushed at the start of the pass, also when the
// probe leaves the bars out.
void drawOverlay(Game& game, const FrameProbe* probe = nullptr);

// Bar lengths in pixels: 2 per hero health point; a monster's health as a percentage of its maximum.
float heroBarWidth(float health);
float monsterBarWidth(int health, int maxHealth);
