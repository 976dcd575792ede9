#pragma once

#include "pictures/Screenshot.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

class FrameTap;

// Pictures of a replay at chosen passes: each is the frame its pass drew. A chosen pass that draws nothing
// (one that changes the level or ends the game) hands its picture on to the next pass that draws.
class DemoPictures {
public:
    static constexpr std::size_t Count = 6;

    // `due`: the passes to picture, from 1, in any order; repeats are taken once.
    DemoPictures(FrameTap& tap, std::vector<std::size_t> due);
    // Count passes spread evenly over a replay of `passes` passes: the middle pass of each of Count equal
    // slices, from 1; fewer when there are fewer passes.
    static std::vector<std::size_t> spreadOver(std::size_t passes);

    // Makes the folder (and its parents) where the pictures go; an empty string when it is there, else one
    // line naming it and the reason. Folders are named in UTF-8 in every line.
    static std::string makeFolder(const std::filesystem::path& folder);
    // Writes every picture taken as pass-NNNNN.png (.tga on Windows; the pass counted from 1) into the
    // folder; an empty string when all were written, else one line naming the file and the reason.
    std::string write(const std::filesystem::path& folder) const;
    // "6 pictures in FOLDER: pass-00239.png ... pass-02621.png", for a person.
    std::string summary(const std::filesystem::path& folder) const;

private:
    struct Picture {
        std::size_t pass = 0;
        Screenshot shot;
    };

    bool wants(std::size_t pass) const;
    void take(std::size_t pass, const Screenshot& frame);
    static std::string fileName(std::size_t pass);

    std::vector<std::size_t> due; // ascending
    std::size_t next = 0;         // the first of `due` not pictured yet
    std::vector<Picture> pictures;
};
