#include "effects/FireballList.h"

#include "textures/TextureSet.h"

// Placeholder: fire lands with the effects work.
FireballList::FireballList(int rows, int cols, const std::uint8_t* grid) : rows(rows), cols(cols), grid(grid) {}
FireballList::~FireballList() = default;
void FireballList::launch(const Vec3&, const Vec3&, int, double) {}
float FireballList::update(const Vec3&, double) { return 0.0f; }
void FireballList::draw(float) {}
