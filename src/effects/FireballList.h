#pragma once

#include "effects/Fireball.h"
#include "level/GridView.h"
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

    void launch(const Vec3& start, const Vec3& direction, int damage, double time);
    // Advances every fireball once at frame time `now`; returns the damage dealt to the hero.
    float update(const Vec3& heroPosition, double now);
    // Draws every fireball's particles facing a camera at orbit angle `cameraAngle` (degrees).
    void draw(float cameraAngle);

    std::int32_t rows = 0;
    std::int32_t cols = 0;
    const std::uint8_t* grid = nullptr; // the level's, not owned
    std::vector<Fireball> fireballs;

private:
    // "../Textures/fire.tga", loaded once for the list on the first launch and shared by its fireballs.
    std::unique_ptr<TextureSet> fireTexture;
};
