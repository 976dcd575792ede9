#pragma once

#include "Painters.h"

namespace assetgen {

// What is painted on a head region made by addHead: u goes once around with the face in the middle
// (u = 0.5), v runs from the chin (0) to the crown (1).
struct FaceLook {
    Rgb skinColour;
    Rgb hairColour;
    Rgb eyeColour;        // iris, or the whole eye when glowing
    Rgb mouthColour;
    bool glowingEyes = false; // eyes without whites, as one bright colour
    float eyeSize = 1.0f;
    float hairLine = 0.72f;   // v above which the hair starts at the front (above 1: bald)
    float hairBack = 0.35f;   // v above which the back of the head is hair
    bool beard = false;
    Rgb beardColour;
    bool teeth = false;       // a row of teeth in a wide mouth
    int seed = 1;
};

Painter face(const FaceLook& look);

} // namespace assetgen
