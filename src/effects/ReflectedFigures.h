#pragma once

#include "render/DrawStats.h"

#include <functional>

// The figures standing above the pools, as the frame hands them to the pools' reflection pre-pass. A pool
// draws them under its own view, or only counts them when it needs no reflection; either call has the same
// effects on the figures, so that the world is the same whichever a pool makes.
struct ReflectedFigures {
    // Draws the figures into the current view and returns what was drawn.
    std::function<DrawStats()> draw;
    // What draw would return, without drawing.
    std::function<DrawStats()> count;
};
