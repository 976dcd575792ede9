/*
 * Computes where hero and camera are at each frame of a fixed route: an orbit, then a walk along
 * the longest straight run of free cells. The run comes from scanning the grid along both axes,
 * and the constructor divides the frames between the two parts. Each pose depends only on the
 * frame number and the stored route, so poses can be asked for in any order.
 */
#include "CameraPath.h"

#include "level/Level.h"

#include <cmath>

namespace {

constexpr double Pi = 3.141592653589793;
constexpr float StartHeading = 360.0f;
constexpr float StartCameraAngle = 270.0f; // the game's default orbit angle

float degrees(double radians)
{
    return static_cast<float>(radians * 180.0 / Pi);
}

// Into (0, 360], the range the game keeps its headings in.
float wrapDegrees(float value)
{
    // 0 becomes 360, -90 becomes 270 and 361 becomes 1.
    while (value <= 0.0f)
        value += 360.0f;
    while (value > 360.0f)
        value -= 360.0f;
    return value;
}

// Longest run of free cells along one axis: `along` steps the run, `across` picks the line.
Corridor longestRun(const GridView& grid, bool alongRows)
{
    Corridor best;
    int bestLength = 0;
    const int lines = alongRows ? grid.cols : grid.rows;
    const int length = alongRows ? grid.rows : grid.cols;
    for (int line = 0; line < lines; ++line) {
        int runStart = -1;
        // The extra step at i == length counts as blocked and closes a run that reaches the edge:
        // with cells 2 to 4 of 5 free, it ends at i = 5 with length 3.
        for (int i = 0; i <= length; ++i) {
            const bool free = i < length && !(alongRows ? grid.isBlocked(i, line) : grid.isBlocked(line, i));
            if (free && runStart < 0)
                runStart = i;
            if (!free && runStart >= 0) {
                if (i - runStart > bestLength) {
                    bestLength = i - runStart;
                    best.from = alongRows ? GridCell{runStart, line} : GridCell{line, runStart};
                    best.to = alongRows ? GridCell{i - 1, line} : GridCell{line, i - 1};
                }
                runStart = -1;
            }
        }
    }
    return best;
}

} // namespace

int Corridor::cells() const
{
    // One difference is zero on a straight run; the 1 counts the end cell, so columns 2 to 4 give
    // 3.
    return std::abs(to.row - from.row) + std::abs(to.col - from.col) + 1;
}

Corridor Corridor::longest(const GridView& grid)
{
    const Corridor alongX = longestRun(grid, true);
    const Corridor alongZ = longestRun(grid, false);
    return alongZ.cells() > alongX.cells() ? alongZ : alongX;
}

// At least one frame keeps the modulo in at valid. Of 7 frames, 4 orbit and 3 walk.
CameraPath::CameraPath(const Vec3& startPosition, const Corridor& walk, int frames)
    : start(startPosition), corridor(walk), frameCount(frames < 1 ? 1 : frames), orbitCount((frameCount + 1) / 2)
{
}

float CameraPath::headingAlong(float dx, float dz)
{
    // Direction (0, 1) gives -90, wrapped to 270.
    return wrapDegrees(degrees(std::atan2(-static_cast<double>(dz), static_cast<double>(dx))));
}

float CameraPath::cameraAngleBehind(float dx, float dz)
{
    // The eye sits at 250 * (sin angle, 0, cos angle) from the orbit centre.
    return wrapDegrees(degrees(std::atan2(-static_cast<double>(dx), -static_cast<double>(dz))));
}

PathPose CameraPath::at(int frame) const
{
    // The second modulo handles negative frames: -1 of 10 becomes 9.
    frame = ((frame % frameCount) + frameCount) % frameCount;
    PathPose pose;
    if (frame < orbitCount) {
        pose.hero = start;
        pose.heroHeading = StartHeading;
        // Four orbit frames give 270, 360, 90 and 180; the starting angle is not repeated.
        pose.cameraAngle = wrapDegrees(StartCameraAngle + 360.0f * static_cast<float>(frame) /
                                                              static_cast<float>(orbitCount));
        return pose;
    }
    const Vec3 from = corridor.from.centre();
    const Vec3 to = corridor.to.centre();
    const int walkFrames = frameCount - orbitCount;
    // Dividing by one less puts the last frame exactly on the far end: three frames give 0, 0.5
    // and 1.
    const float t = walkFrames > 1 ? static_cast<float>(frame - orbitCount) / static_cast<float>(walkFrames - 1)
                                   : 0.0f;
    const float dx = to.x - from.x;
    const float dz = to.z - from.z;
    pose.hero = Vec3(from.x + t * dx, 0.0f, from.z + t * dz);
    // A one-cell corridor has no direction, so the defaults apply.
    pose.heroHeading = corridor.cells() > 1 ? headingAlong(dx, dz) : StartHeading;
    pose.cameraAngle = corridor.cells() > 1 ? cameraAngleBehind(dx, dz) : StartCameraAngle;
    return pose;
}
