#include "effects/FireParticleSystem.h"

// Placeholder: fire lands with the effects work.
FireParticleSystem::FireParticleSystem(float t, const TextureSet* fireTexture) : lastUpdateTime(t), texture(fireTexture) {}
void FireParticleSystem::step(bool, bool, float) {}
void FireParticleSystem::draw() const {}
int FireParticleSystem::aliveCount() const { return 0; }
