#pragma once

// One spark of a fireball's cloud; offsets are in particle units (1 unit = 10 world units).
struct FireParticle {
    bool alive = false;
    float life = 1.0f; // also the alpha it is drawn with
    float fade = 0.0f; // life lost per step
    float offset[3] = {0.0f, 0.0f, 0.0f};
    float velocity[3] = {0.0f, 0.0f, 0.0f};
    float acceleration[3] = {0.0f, 0.0f, 0.0f};
};
