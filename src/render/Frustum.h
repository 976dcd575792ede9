#pragma once

// The six planes of the view frustum in world coordinates, with a 25-unit safety margin in the tests.
class Frustum {
public:
    // Points closer than this outside a plane still count as inside.
    static constexpr float Margin = 25.0f;
    enum Plane { Right, Left, Bottom, Top, Far, Near, PlaneCount };

    // Recomputes the planes from the GL projection and model-view matrices current now.
    void extract();
    // Same as extract() for given column-major matrices.
    void extractFrom(const float projection[16], const float modelView[16]);

    // Inside unless more than the margin outside a plane; a distance that is not a number counts as inside.
    bool containsPoint(float x, float y, float z) const;
    // True when at least one of the box's eight corners passes containsPoint (no edge or face test).
    bool intersectsBox(float x, float y, float z, float dx, float dy, float dz) const;
    // True only when the box lies wholly outside: all eight corners more than the margin outside one plane.
    // Unlike intersectsBox it never drops a box that reaches into the frustum between its corners.
    bool excludesBox(float x, float y, float z, float dx, float dy, float dz) const;

    // Planes as (a, b, c, d); all zero in a new frustum, which lets everything pass.
    float planes[PlaneCount][4] = {};
};
