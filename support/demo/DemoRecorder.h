#pragma once

#include "app/PassInput.h"
#include "demo/DemoFile.h"

#include <functional>

struct Game;
struct GameDriver;

// Records a game while a driver plays it. The clock reads one value throughout start-up and one value
// throughout each pass, so that a replay sees exactly what the recording saw.
class DemoRecorder {
public:
    // `clock` gives the time of each pass (the timer, or a scripted step); `input` the keys of each pass
    // (the window's, or a scripted player's). Freezes the clock for start-up at `startClock`.
    DemoRecorder(GameDriver& driver, double startClock, std::function<double()> clock,
                 std::function<PassInput()> input);

    // The demo so far, its end taken from the game as it stands.
    DemoFile demo(const Game& game) const;

private:
    DemoFile recorded;
    DemoFile::Pass current;
};
