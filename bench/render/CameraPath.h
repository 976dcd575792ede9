#pragma once

#include "grid/GridCell.h"
#include "grid/GridView.h"
#include "render/Vec3.h"

// A straight run of free cells along a row or a column of the grid, both ends included.
struct Corridor {
    GridCell from;
    GridCell to;

    int cells() const;
    // The longest run of free cells in the grid; runs along x are searched before runs along z, and the
    // first of equal runs wins. A grid without free cells gives a run of one cell at (0, 0).
    static Corridor longest(const GridView& grid);
};

// Where the hero stands and from where the camera looks at one frame of the path.
struct PathPose {
    Vec3 hero;
    float heroHeading = 360.0f; // degrees, facing (cos, 0, -sin)
    float cameraAngle = 270.0f; // orbit angle of the camera, degrees
};

// The bench's fixed route through a level: during the first half of the frames the camera circles the hero
// once on his start cell; during the second half the hero walks the level's longest corridor from end to
// end with the camera behind him. Every configuration follows the same poses.
class CameraPath {
public:
    CameraPath(const Vec3& start, const Corridor& corridor, int frames);

    // Pose of frame i (0 to frames - 1; other values are wrapped into that range).
    PathPose at(int frame) const;
    int frames() const { return frameCount; }
    int orbitFrames() const { return orbitCount; }

    // The heading that faces along a horizontal direction, and the orbit angle that puts the eye behind it.
    static float headingAlong(float dx, float dz);
    static float cameraAngleBehind(float dx, float dz);

private:
    Vec3 start;
    Corridor corridor;
    int frameCount;
    int orbitCount;
};
