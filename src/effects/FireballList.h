#pragma once

#include "effects/Fireball.h"
#include "grid/GridView.h"
#include "render/Vec3.h"

#include <cstdint>
#include <memory>
#include <vector>

class TextureSet;

// Every fireball of a level: moves them, tests them against the hero and the walls, returns the
// damage they deal and draws their particle clouds.
class FireballList {
public:
    FireballList(int rows, int cols, const std::uint8_t* grid);
    ~FireballList();
    FireballList(const FireballList&) = delete;
    FireballList& operator=(const FireballList&) = delete;

    // Appends a flying fireball with its particle cloud made at `time`; damage below 1 counts as 1.
    // Makes no GL call.
    void launch(const Vec3& start, const Vec3& direction, int damage, double time);
    // Advances every fireball once at frame time `now`; returns the damage dealt to the hero.
    float update(const Vec3& heroPosition, double now);
    // Draws every fireball's particles facing a camera at orbit angle `cameraAngle` (degrees), blended
    // additively without depth writes. Leaves the fire texture bound.
    void draw(float cameraAngle);
    // The texture shared by this list's fireballs (empty until the first draw with a fireball).
    const TextureSet& fireTextures() const { return *fireTexture; }

    std::int32_t rows = 0;
    std::int32_t cols = 0;
    const std::uint8_t* grid = nullptr; // the level's, not owned
    std::vector<Fireball> fireballs;

private:
    // One step of one fireball; adds its damage to `total`. False when the fireball is to be removed.
    bool advance(Fireball& fireball, const Vec3& heroPosition, double now, float& total);

    // "../Textures/fire.tga", shared by all fireballs of the list. Loaded once, at the first draw that has a
    // fireball to show, so that launching and updating need no GL context.
    std::unique_ptr<TextureSet> fireTexture;
    bool fireTextureLoaded = false;
};
