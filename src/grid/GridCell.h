#pragma once

#include "render/Vec3.h"

// A cell of the level grid: row along world x, column along world z; centre (100 * row, 0, 100 * col).
struct GridCell {
    static constexpr float Size = 100.0f; // world units along each side

    int row = 0;
    int col = 0;

    Vec3 centre() const { return Vec3(Size * static_cast<float>(row), 0.0f, Size * static_cast<float>(col)); }

    bool operator==(const GridCell& other) const { return row == other.row && col == other.col; }
    bool operator!=(const GridCell& other) const { return !(*this == other); }
};
