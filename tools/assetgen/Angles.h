/*
 * Supplies float angle constants; a value in degrees times DegreesToRadians is in radians.
 */
#pragma once

namespace assetgen {

constexpr float Pi = 3.14159265358979f;
constexpr float TwoPi = 2.0f * Pi;
constexpr float DegreesToRadians = Pi / 180.0f;

} // namespace assetgen
