#pragma once

struct Game;

// The 3D part of a frame: pool reflection pre-pass, clear, light, camera, then the scene.
// Every DrawStats returned on the way is added to game.frameStats.
void drawFrame(Game& game);
// Pools, level, line frame, hero, monsters and fireballs, in this order.
void drawScene(Game& game);
