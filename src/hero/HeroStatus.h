#pragma once

// Result of the hero's update each frame.
enum class HeroStatus : int {
    Playing = 0,
    GoalReached = 1,
    Defeated = 2,
};
