#pragma once

#include "Image.h"
#include "Rect.h"
#include "Rgb.h"

#include <functional>

namespace assetgen {

// Pixels kept between a region's texture coordinates and its painted edge (see Rect::inset).
constexpr int Gutter = 2;

// Colour at (u, v), both 0 to 1 across the texture coordinates of a part (slightly beyond in the gutter).
// Painters that repeat along u make the wrap-around of a lathe seamless.
using Painter = std::function<Rgb(float u, float v)>;

// The rectangle that the texture coordinates of a part painted into `region` should span.
inline Rect uvArea(const Rect& region) { return region.inset(Gutter); }

// Paints the whole region, gutter included, with u and v measured across uvArea(region).
void paintRegion(Image& image, const Rect& region, const Painter& painter);

// Woven cloth with soft folds; `folds` across the width.
Painter cloth(Rgb base, int seed, int folds = 6);
// Mottled skin.
Painter skin(Rgb base, int seed);
// Brushed metal with dents.
Painter metal(Rgb base, int seed);
// Leather with creases.
Painter leather(Rgb base, int seed);
// Wood with the grain along v.
Painter woodGrain(Rgb base, int seed, int grainsAcross = 6);
// Hair or fur in strands along v.
Painter fur(Rgb base, int seed);
// Rows of interlocking rings.
Painter chainmail(Rgb base);
// A horizontal band of `colour` between v0 and v1 over another painter.
Painter band(Painter under, float v0, float v1, Rgb colour);

} // namespace assetgen
