#pragma once

// The sine, cosine and arctangent the game steers and turns by, computed by the game itself from additions,
// multiplications and divisions alone, which round alike on every system. The C libraries of Linux and
// Windows differ in the last bit of these functions, and a recorded game replays only where every heading
// and step comes out bit for bit as it was recorded.
class Trig {
public:
    // Sine and cosine of an angle in radians, within about half a unit in the last place for angles up to
    // a million radians; further out they stay defined but lose accuracy. NaN and infinities give NaN.
    static double sin(double radians);
    static double cos(double radians);
    // The angle of the point (x, y) from the +x axis, in radians from -pi to pi, with the special cases
    // of the C function atan2f (signed zeros, infinities, NaN). The same bits as the float arctangent the
    // Linux build has always used, so that the demos recorded before keep replaying.
    static float atan2(float y, float x);
};
