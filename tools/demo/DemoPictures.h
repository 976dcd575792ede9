#pragma once

#include "pictures/Screenshot.h"

#include <cstddef>
#include <string>
#include <vector>

struct GameDriver;

// Pictures of a replay at a few passes spread evenly over it: each is the frame its pass drew, read from the
// back buffer before the swap shows it. A chosen pass that draws nothing (one that changes the level or ends
// the game) hands its picture on to the next pass that draws. Set it up after the player and the timing:
// the read-back of a pictured pass then counts in that pass's time, a few milliseconds for a handful of
// passes.
class DemoPictures {
public:
    static constexpr std::size_t Count = 6;

    // `passes`: how many passes the replay plays.
    DemoPictures(GameDriver& driver, std::size_t passes);

    // Makes the folder (and its parents) where the pictures go; an empty string when it is there, else one
    // line naming it and the reason.
    static std::string makeFolder(const std::string& folder);
    // Writes every picture taken as pass-NNNNN.png (the pass counted from 1) into the folder; an empty string
    // when all were written, else one line naming the file and the reason.
    std::string write(const std::string& folder) const;
    // "6 pictures in FOLDER: pass-00239.png ... pass-02621.png", for a person.
    std::string summary(const std::string& folder) const;

private:
    struct Picture {
        std::size_t pass = 0;
        Screenshot shot;
    };

    void passBegins(GameDriver& driver);
    void passEnds(GameDriver& driver, bool drew);
    static std::string fileName(std::size_t pass);

    std::vector<std::size_t> due; // passes to picture, from 1, ascending
    std::vector<Picture> pictures;
    std::size_t pass = 0; // the pass under way, from 1
};
