#pragma once

struct FrameProbe;
struct Game;

// The 3D part of a frame: pool reflection pre-pass, clear, light, camera, then the scene.
// Every DrawStats returned on the way is added to game.frameStats. The probe, when given, sees the frame's
// parts (FramePart); the game gives none. `playing` is false when a tool draws the last pass's frame again:
// the pools' drops and waves then stay as the pass left them, so that drawing changes nothing of the game.
void drawFrame(Game& game, const FrameProbe* probe = nullptr, bool playing = true);
// Pools (advanced one step when playing), level, line frame, hero, monsters and fireballs, in this order.
void drawScene(Game& game, const FrameProbe* probe = nullptr, bool playing = true);
