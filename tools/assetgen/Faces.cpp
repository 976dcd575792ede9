/*
 * Paints a head texture as a function of u and v. The painter returned by face() first decides
 * between hair and skin, then lays shading, eyes, brows and mouth over the skin, and the beard
 * last. Later layers replace earlier ones, so their order matters.
 */
#include "Faces.h"

#include "Noise.h"

#include <cmath>

namespace assetgen {

namespace {

// Distance from (du, dv) to the origin in units of an ellipse with half-axes a and b.
float ellipse(float du, float dv, float a, float b)
{
    return std::sqrt((du / a) * (du / a) + (dv / b) * (dv / b));
}

Rgb eye(const FaceLook& look, Rgb under, float du, float dv)
{
    const float s = look.eyeSize;
    const float d = ellipse(du, dv, 0.045f * s, 0.05f * s);
    if (d > 1.0f)
        return under;
    // The pale share falls from 0.6 at the eye's centre to 0 at its rim, where the plain eye
    // colour remains.
    if (look.glowingEyes)
        return mix(look.eyeColour, hex(0xFFFFE0), 0.6f * (1.0f - d));
    const float iris = ellipse(du, dv, 0.018f * s, 0.04f * s);
    if (iris < 0.5f)
        return hex(0x101010);
    if (iris < 1.0f)
        return look.eyeColour;
    return hex(0xF0ECE0);
}

bool isHair(const FaceLook& look, float u, float v, float wobble)
{
    const float fromFront = std::fabs(u - 0.5f);
    // With the default look the hair starts at 0.80 in the middle of the face, falls to 0.72
    // towards 0.3 from the middle, and drops to 0.35 behind that.
    const float line = fromFront > 0.3f ? look.hairBack : look.hairLine + 0.08f * (1.0f - fromFront / 0.3f);
    return v > line + wobble;
}

Rgb features(const FaceLook& look, Rgb base, float u, float v)
{
    const float du = u - 0.5f;
    Rgb c = base;
    // Eye sockets and nose shading give the flat texture some depth.
    const float socket = std::exp(-(std::pow((std::fabs(du) - 0.055f) / 0.06f, 2.0f) + std::pow((v - 0.58f) / 0.06f, 2.0f)));
    c = c * (1.0f - (look.glowingEyes ? 0.5f : 0.25f) * socket);
    if (std::fabs(du) < 0.015f && v > 0.45f && v < 0.57f)
        c = c * 0.85f;
    // Taking the absolute value of du mirrors the face, so one call draws both eyes.
    c = eye(look, c, std::fabs(du) - 0.055f, v - 0.58f);
    if (std::fabs(std::fabs(du) - 0.055f) < 0.04f && std::fabs(v - 0.655f + 0.3f * std::fabs(du)) < 0.012f)
        c = look.hairColour * 0.7f;
    const float mouthHalf = look.teeth ? 0.08f : 0.04f;
    if (std::fabs(du) < mouthHalf && std::fabs(v - 0.38f) < (look.teeth ? 0.025f : 0.01f)) {
        // Adding 1 keeps the fmod argument positive on both halves of the face. Each tooth fills
        // 60% of its step, and the band within 0.008 of the mouth's middle stays dark, parting two
        // rows.
        const bool tooth = look.teeth && std::fabs(v - 0.38f) > 0.008f && std::fmod((du + 1.0f) * 36.0f, 1.0f) < 0.6f;
        c = tooth ? hex(0xE8E0C0) : look.mouthColour;
    }
    return c;
}

} // namespace

Painter face(const FaceLook& look)
{
    const Painter skinPaint = skin(look.skinColour, look.seed);
    const Painter hairPaint = fur(look.hairColour, look.seed + 11);
    return [=](float u, float v) {
        const float wobble = 0.04f * (valueNoise(u * 24, 0.0f, look.seed + 17, 24, 0) - 0.5f);
        if (isHair(look, u, v, wobble))
            return hairPaint(u, v);
        Rgb c = features(look, skinPaint(u, v), u, v);
        if (look.beard && std::fabs(u - 0.5f) < 0.2f && v < 0.44f - 0.6f * std::fabs(u - 0.5f) + wobble &&
            std::fabs(v - 0.38f) > 0.012f)
            c = fur(look.beardColour, look.seed + 5)(u, v);
        return c;
    };
}

} // namespace assetgen
