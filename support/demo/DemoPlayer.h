#pragma once

#include "demo/DemoFile.h"
#include "render/RenderMode.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

struct Game;
struct GameDriver;

// Replays a demo through a driver: the recorded seed, the recorded clock of every pass, the recorded keys,
// and message boxes answered at once. After every pass the world is checked against the recording.
class DemoPlayer {
public:
    struct Options {
        std::optional<RenderMode> mode; // play in this render mode; F1 to F4 of the demo are then ignored
        std::optional<bool> culling;    // the same for frustum culling
        std::size_t passes = 0;         // stop after this many passes (0: all of them)
        // Each pass waits until this much real time has passed since the first, as the recording did.
        bool recordedPace = false;
    };

    DemoPlayer(const DemoFile& demo, const Options& options);

    // Sets the driver to replay (message boxes answered at once unless the driver already answers them) and
    // freezes the clock for start-up at the demo's start-up clock.
    void drive(GameDriver& driver);
    // Applies the options to a started game.
    void started(Game& game) const;

    std::size_t passesPlayed() const { return played; }
    // The first pass (from 1) whose world differs from the recording's, or 0.
    std::size_t firstDifference() const { return difference; }
    // True when every pass to be played was played and each checked like the recording.
    bool matched() const;
    // What differed, for a person: the first pass and where the two games then stood, or an empty string.
    std::string report(const Game& game) const;

private:
    bool ignoresToggles() const { return options.mode || options.culling; }
    std::size_t passesToPlay() const;
    void waitForRecordedTime(double clock);

    const DemoFile& demo;
    Options options;
    std::size_t played = 0;
    std::size_t difference = 0;
    double firstPassTimer = -1.0;
};
