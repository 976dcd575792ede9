#pragma once

// The sine, cosine and arctangent the game steers and turns by, computed by the game itself from additions,
// multiplications and divisions alone, which round alike on every system. The C libraries of Linux and
// Windows differ in the last bit of these functions, and a recorded game replays only where every heading
// and step comes out bit for bit as it was recorded.
class Trig {
public:
    // Sine and cosine of an angle in radians. Up to a million radians they lie within 0.81 units in the last
    // place: against the long-double functions of glibc, the largest error over 20 million angles drawn
    // evenly from that range and 20 million from -3.2 to 3.2 was 0.79 for the sine and 0.80 for the cosine
    // (glibc's own double functions: 0.52), and over the float headings from 0 to 360 degrees 0.77 and
    // 0.79. Further out they stay defined but lose accuracy. The sine keeps the sign of a zero; NaN and
    // infinities give NaN.
    static double sin(double radians);
    static double cos(double radians);
    // The angle of the point (x, y) from the +x axis, in radians from -pi to pi, with the special cases
    // of the C function atan2f (signed zeros, infinities, NaN). The same bits as the float arctangent the
    // Linux build has always used, so that the demos recorded before keep replaying.
    static float atan2(float y, float x);
};
