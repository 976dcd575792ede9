#pragma once

// Headings and orbit angles in degrees about +y, kept within [0, 360]; exactly 0 and 360 stay.
class Heading {
public:
    // Brings an angle back into [0, 360] after at most one step of less than 360 degrees out of it.
    static float wrap(float degrees)
    {
        if (degrees < 0.0f)
            degrees += 360.0f;
        if (degrees > 360.0f)
            degrees -= 360.0f;
        return degrees;
    }
};
