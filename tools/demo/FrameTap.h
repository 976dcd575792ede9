#pragma once

#include "pictures/Screenshot.h"

#include <cstddef>
#include <functional>
#include <vector>

struct Game;
struct GameDriver;

// Reads the frames of chosen passes from the back buffer, after the pass has drawn and before the swap shows
// them, and hands each to the readers that asked for its pass. A pass that draws nothing (one that changes
// the level or ends the game) is handed to nobody; a reader that still wants a picture then gets the next
// pass that draws. Set it up after the player and the timing: the read-back then counts in the pass's time.
class FrameTap {
public:
    // Asked at the start of every pass, with the pass counted from 1.
    using Wants = std::function<bool(std::size_t pass)>;
    // The pass, its clock and its frame (rows bottom to top, as GL reads them).
    using Takes = std::function<void(std::size_t pass, double clock, const Screenshot& frame)>;

    explicit FrameTap(GameDriver& driver);
    FrameTap(const FrameTap&) = delete;
    FrameTap& operator=(const FrameTap&) = delete;

    void add(Wants wants, Takes takes);

private:
    struct Reader {
        Wants wants;
        Takes takes;
        bool wanting = false; // this pass
    };

    double passBegins(double clock);
    void passEnds(const Game& game);

    GameDriver& driver;
    std::vector<Reader> readers;
    std::size_t pass = 0; // the pass under way, from 1
    double clock = 0.0;   // its clock
    bool reading = false; // some reader wants this pass
};
