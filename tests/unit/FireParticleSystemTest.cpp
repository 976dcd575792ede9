/*
 * Checks how a fire cloud creates, moves and renews its particles, down to the order in which it
 * takes random numbers. To predict a particle, a test gives the shared generator the same seed
 * twice, once for the cloud and once for its own draws. Seeding and drawing therefore have to stay
 * in the order written: an extra draw on either side shifts the values after it.
 */
#include "effects/FireParticleSystem.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

namespace {

constexpr float T0 = 50.0f;

// Four draws in the order fade, velocity x, y, z.
struct Draws {
    int fade, x, y, z;
};

Draws nextFour()
{
    // One statement per draw fixes the order; as arguments of a single call, the draws could be
    // evaluated in any order.
    Draws d;
    d.fade = Random::draw();
    d.x = Random::draw();
    d.y = Random::draw();
    d.z = Random::draw();
    return d;
}

void expectSpark(const FireParticle& p, const Draws& d)
{
    EXPECT_TRUE(p.alive);
    EXPECT_EQ(p.life, 1.0f);
    // For a non-negative draw the fade runs from 0.008 to 0.107. The x velocity is shifted by 26
    // and the others by 25, so x spans -260 to 230 while y and z span -250 to 240.
    EXPECT_FLOAT_EQ(p.fade, static_cast<float>(d.fade % 100) / 1000.0f + 0.008f);
    EXPECT_EQ(p.velocity[0], static_cast<float>((d.x % 50 - 26) * 10));
    EXPECT_EQ(p.velocity[1], static_cast<float>((d.y % 50 - 25) * 10));
    EXPECT_EQ(p.velocity[2], static_cast<float>((d.z % 50 - 25) * 10));
    EXPECT_EQ(p.acceleration[0], 0.0f);
    EXPECT_EQ(p.acceleration[1], 0.8f);
    EXPECT_EQ(p.acceleration[2], 0.0f);
}

TEST(FireParticleSystem, ANewCloudDrawsFadeAndVelocityPerParticleInOrder)
{
    Random::seed(7);
    const FireParticleSystem cloud(T0, nullptr);
    Random::seed(7);
    for (const FireParticle& p : cloud.particles) {
        expectSpark(p, nextFour());
        EXPECT_EQ(p.offset[0], 0.0f);
        EXPECT_EQ(p.offset[1], 0.0f);
        EXPECT_EQ(p.offset[2], 0.0f);
    }
    EXPECT_EQ(cloud.slowdown, 2.0f);
    EXPECT_EQ(cloud.lastUpdateTime, T0);
    EXPECT_EQ(cloud.aliveCount(), FireParticleSystem::ParticleCount);
}

TEST(FireParticleSystem, AStepMovesByVelocityOverTwoThousandThenAccelerates)
{
    FireParticleSystem cloud(T0, nullptr);
    FireParticle& p = cloud.particles[3];
    p.velocity[0] = 40.0f;
    p.velocity[1] = -20.0f;
    p.velocity[2] = 100.0f;
    p.fade = 0.25f;

    cloud.step(false, false, T0 + 0.005f); // too soon
    EXPECT_EQ(p.offset[0], 0.0f);

    cloud.step(false, false, T0 + 0.02f);
    // The move uses the velocity from before the step: 40 / 2000 = 0.02 and -20 / 2000 = -0.01.
    // The acceleration of 0.8 counts only afterwards and gives -19.2.
    EXPECT_FLOAT_EQ(p.offset[0], 0.02f);
    EXPECT_FLOAT_EQ(p.offset[1], -0.01f);
    EXPECT_FLOAT_EQ(p.offset[2], 0.05f);
    EXPECT_FLOAT_EQ(p.velocity[1], -19.2f);
    EXPECT_FLOAT_EQ(p.life, 0.75f);
    EXPECT_EQ(cloud.lastUpdateTime, T0 + 0.02f);
}

// Only particle 0 dies in the step; the others are kept alive so that the draws are predictable.
class Rebirth : public testing::Test {
protected:
    void SetUp() override
    {
        for (FireParticle& p : cloud.particles)
            p.fade = 0.0f;
        FireParticle& p = cloud.particles[0];
        p.life = 0.005f;
        p.fade = 0.01f;
        p.velocity[0] = 200.0f;
        p.velocity[1] = 0.0f;
        p.velocity[2] = -100.0f;
        p.offset[0] = 1.0f;
        // The cloud is a member, so its constructor has already drawn by the time SetUp runs;
        // seeding here lets the step begin at the start of the sequence.
        Random::seed(99);
    }

    FireParticleSystem cloud{T0, nullptr};
};

TEST_F(Rebirth, InFlightAParticleStartsAgainFromTheCentre)
{
    const Draws d = nextFour();
    const int fifth = Random::draw();
    Random::seed(99);
    cloud.step(false, false, T0 + 0.02f);
    const FireParticle& p = cloud.particles[0];
    EXPECT_TRUE(p.alive);
    EXPECT_EQ(p.life, 1.0f);
    EXPECT_FLOAT_EQ(p.fade, static_cast<float>(d.fade % 100) / 1000.0f + 0.01f);
    EXPECT_EQ(p.velocity[0], static_cast<float>(d.x % 180 - 90));
    EXPECT_EQ(p.velocity[1], static_cast<float>(d.y % 160 - 80));
    EXPECT_EQ(p.velocity[2], static_cast<float>(d.z % 160 - 80));
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(p.offset[axis], 0.0f);
        EXPECT_EQ(p.acceleration[axis], 0.0f);
    }
    EXPECT_EQ(Random::draw(), fifth); // exactly four draws
}

TEST_F(Rebirth, AfterAHitAParticleRisesAgainFromWhereItDied)
{
    cloud.step(false, true, T0 + 0.02f);
    Random::seed(99);
    const FireParticle& p = cloud.particles[0];
    expectSpark(p, nextFour());
    EXPECT_FLOAT_EQ(p.offset[0], 1.1f); // 1 + 200 / 2000
    EXPECT_EQ(p.offset[1], 0.0f);
    EXPECT_FLOAT_EQ(p.offset[2], -0.05f);
}

TEST_F(Rebirth, WhileFadingADeadParticleStaysDeadAndDrawsNothing)
{
    const int next = Random::draw();
    Random::seed(99);
    // The first flag stands for the fading and the second for the hit; with both set, the fading
    // wins and the particle is not renewed.
    cloud.step(true, true, T0 + 0.02f);
    EXPECT_FALSE(cloud.particles[0].alive);
    EXPECT_EQ(cloud.aliveCount(), FireParticleSystem::ParticleCount - 1);
    EXPECT_EQ(Random::draw(), next);

    // Dead particles no longer move.
    const float x = cloud.particles[0].offset[0];
    cloud.step(true, true, T0 + 0.04f);
    EXPECT_EQ(cloud.particles[0].offset[0], x);
}

} // namespace
