#pragma once

namespace assetgen {

// Deterministic noise for the skin painters: the same inputs always give the same pattern.

// A pseudo-random value in [0, 1) for an integer lattice point and a seed.
float latticeValue(int x, int y, int seed);

// Smooth value noise in [0, 1) with lattice spacing 1. With a period above 0 the pattern repeats every
// period lattice cells along that axis, so that textures wrapped around a part show no seam.
float valueNoise(float x, float y, int seed, int periodX = 0, int periodY = 0);

// Octaves of value noise, each at twice the frequency and half the weight, in [0, 1).
float fractalNoise(float x, float y, int seed, int octaves, int periodX = 0, int periodY = 0);

} // namespace assetgen
