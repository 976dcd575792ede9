#pragma once

#include <cstdint>

// The game's one pseudo-random generator, seeded once at start-up; every subsystem draws from it in the
// order its rules give. It is the additive generator behind rand() of the Linux C library (31 words of
// state, each draw the sum of the words 3 and 31 draws back, seeded by a multiplicative congruential
// sequence and run 310 draws in), written out here so that a seed draws the same numbers on every system:
// a game recorded on one system replays on another, and the demos recorded before keep replaying.
class Random {
public:
    static constexpr int Max = 2147483647; // the largest draw

    // Starts the sequence of `seed`; seeds 0 and 1 give the same sequence.
    static void seed(unsigned seed);
    // The next draw, from 0 to Max.
    static int draw();
};
