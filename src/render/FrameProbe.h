#pragma once

#include "render/DrawStats.h"
#include "render/FramePart.h"

#include <functional>

// A tool's hold on the parts of a frame: it may leave parts out, hear where each part's GL work begins and
// ends, and switch the frame's savings off. The game passes none (a null pointer), which costs one test per
// part. A part left out sends nothing to GL but still reports what it would have drawn, and keeps every
// effect it has on the game, so that the world, the statistics and the title stay as they were.
struct FrameProbe {
    // Whether a part is drawn; every part when empty. The index is the part's own (see FramePart).
    std::function<bool(FramePart part, int index)> draws;
    // Called just before and just after the GL work of a drawn part.
    std::function<void(FramePart part, int index)> begins;
    std::function<void(FramePart part, int index)> ends;
    // False: the frame draws every pool's reflection in the window and copies it out, as a frame did before
    // its savings, so that the bench can show what they save.
    bool savings = true;
};

// Draws `draw` (returning DrawStats) as a part of the frame, or returns `count` () without GL work when the
// probe leaves the part out.
template <typename Draw, typename Count>
DrawStats drawPart(const FrameProbe* probe, FramePart part, int index, Draw&& draw, Count&& count)
{
    if (probe == nullptr)
        return draw();
    if (probe->draws && !probe->draws(part, index))
        return count();
    if (probe->begins)
        probe->begins(part, index);
    const DrawStats stats = draw();
    if (probe->ends)
        probe->ends(part, index);
    return stats;
}

// The same for a part that reports nothing.
template <typename Draw>
void drawPart(const FrameProbe* probe, FramePart part, int index, Draw&& draw)
{
    drawPart(probe, part, index, [&draw] { draw(); return DrawStats{}; }, [] { return DrawStats{}; });
}

// True unless the probe switches the frame's savings off.
inline bool frameSavings(const FrameProbe* probe)
{
    return probe == nullptr || probe->savings;
}
