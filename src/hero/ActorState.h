#pragma once

#include <cstdint>

// Pose of the hero and of every monster; selects the animation that is drawn.
enum class ActorState : std::int32_t {
    Standing = 0,
    Running = 1,
    Fighting = 2,
};
