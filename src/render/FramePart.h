#pragma once

// The parts of a frame, in the order a pass draws them. The bench times and counts them one by one through
// a FrameProbe; the game itself never names them.
enum class FramePart {
    PoolReflection, // one pool's reflection pre-pass; the index is the pool's place in the level's list
    MainClear,      // clearing the window for the main view
    PoolSurfaces,   // the water surfaces and drops of every pool
    Scenery,        // one scenery model on one cell; the index is its legend entry
    Bounds,         // the level's white line frame
    Hero,
    Monsters,
    Fireballs,
    Overlay,        // the health bars
    Swap,           // showing the finished frame
};

constexpr int FramePartCount = 10;

// "pool reflection", "main clear" and so on.
inline const char* framePartName(FramePart part)
{
    switch (part) {
    case FramePart::PoolReflection: return "pool reflection";
    case FramePart::MainClear: return "main clear";
    case FramePart::PoolSurfaces: return "pool surfaces";
    case FramePart::Scenery: return "scenery";
    case FramePart::Bounds: return "bounds";
    case FramePart::Hero: return "hero";
    case FramePart::Monsters: return "monsters";
    case FramePart::Fireballs: return "fireballs";
    case FramePart::Overlay: return "overlay";
    case FramePart::Swap: return "swap";
    }
    return "?";
}
