#pragma once

struct FrameProbe;
struct Game;

// The 3D part of a frame: pool reflection pre-pass, clear, light, camera, then the scene.
// Every DrawStats returned on the way is added to game.frameStats. The probe, when given, sees the frame's
// parts (FramePart); the game gives none.
void drawFrame(Game& game, const FrameProbe* probe = nullptr);
// Pools, level, line frame, hero, monsters and fireballs, in this order.
void drawScene(Game& game, const FrameProbe* probe = nullptr);
