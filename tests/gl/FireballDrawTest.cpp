/*
 * Draws fireball lists straight into the window, without a game session, and checks what they
 * leave there and in GL. The fixture sets up the camera and a frozen clock, and the tests launch
 * fireballs into lists of their own. One test looks at the pixels and at the GL state around a
 * draw, the other two at the number of live GL objects over the lifetime of a list. Lists are
 * destroyed inside the tests before the last counts, since what is checked there is that they give
 * everything back.
 */
#include "effects/FireballList.h"
#include "pictures/Screenshot.h"
#include "platform/Clock.h"
#include "platform/Gl.h"
#include "render/Camera.h"
#include "render/GlObjectCounts.h"
#include "support/GlContext.h"
#include "support/Stage.h"
#include "support/TempDir.h"
#include "textures/TextureSet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int Rows = 10;
constexpr int Cols = 10;
const Vec3 Hero(500.0f, 0.0f, 500.0f);

// The game's camera set up over a hero at (500, 0, 500): the eye stands 250 units towards -x, 425 high.
class FireballDraw : public testing::Test {
protected:
    // The context comes first because the GL calls after it need one. The camera is set up while
    // the projection matrix is current and applied to the modelview matrix, both starting from
    // identity.
    void SetUp() override
    {
        GlContext::get();
        GlContext::resetState();
        Clock::freezeAt(100.0);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        camera.setUp(Vec3(Hero.x, 425.0f, Hero.z), Vec3(Hero.x, 60.0f, Hero.z), 45.0, 1024.0 / 600.0, 10.0, 3000.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        camera.apply();
        // Switched on so that a draw that turns lighting off and does not restore it is noticed.
        glEnable(GL_LIGHTING);
    }
    void TearDown() override
    {
        Clock::release();
        GlContext::resetState();
    }

    // Pixels of the screen that the particles lit.
    static int litPixels()
    {
        // Only red is looked at, which is enough for fire but needs a background with no red in
        // it.
        const auto pixels = Screenshot::capture(0, 0, GlContext::Width, GlContext::Height).rgba;
        int count = 0;
        for (std::size_t i = 0; i < pixels.size(); i += 4)
            count += pixels[i] > 0 ? 1 : 0;
        return count;
    }

    Stage stage;
    // Declared after the stage, as members are built in this order and destroyed in reverse: the
    // folder exists before it is entered and is left before the stage goes.
    ScopedWorkDir inBin{stage.bin()};
    Camera camera;
    // The lists are given a pointer to these cells; as a member the grid outlives the lists, which
    // are local to the tests.
    std::vector<std::uint8_t> grid = std::vector<std::uint8_t>(Rows * Cols, 0);
};

TEST_F(FireballDraw, ParticlesFaceTheCameraAddUpAndLeaveDepthAndStateAsTheyFoundThem)
{
    FireballList list(Rows, Cols, grid.data());
    list.launch(Vec3(Hero.x, 60.0f, Hero.z), Vec3(1, 0, 0), 5, 100.0);

    float depth = 0.0f;
    // The middle of a 1024 x 600 window, where the camera looks and where the fireball was
    // launched.
    glReadPixels(512, 300, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    // Compared after the draw, so a matrix pushed and not popped shows up.
    GLint stackBefore = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &stackBefore);

    list.draw(camera.angle);
    const int facing = litPixels();
    const auto centre = Screenshot::capture(512, 300, 1, 1).rgba;
    EXPECT_GT(centre[0], 0);
    EXPECT_GE(centre[0], centre[2]); // orange: more red than blue

    float depthAfter = 0.0f;
    glReadPixels(512, 300, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depthAfter);
    EXPECT_EQ(depthAfter, depth); // no depth writes
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLboolean depthMask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    EXPECT_TRUE(depthMask);
    GLint stackAfter = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &stackAfter);
    EXPECT_EQ(stackAfter, stackBefore);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // Turned a quarter away from the camera the quads stand edge-on and almost vanish.
    glClear(GL_COLOR_BUFFER_BIT);
    list.draw(camera.angle + 90.0f);
    // With 2000 pixels lit when facing, fewer than 200 may remain. The window was cleared in
    // between, or the first draw's pixels would be counted again.
    EXPECT_LT(litPixels() * 10, facing);
}

TEST_F(FireballDraw, AllFireballsOfAListShareOneTextureLoadedAtTheFirstDraw)
{
    const std::int64_t before = GlObjectCounts::live().textures;
    {
        // The inner block destroys the list before the final count.
        FireballList list(Rows, Cols, grid.data());
        for (int i = 0; i < 3; ++i)
            list.launch(Vec3(Hero.x, 60.0f, Hero.z + 10.0f * i), Vec3(1, 0, 0), 5, 100.0);
        EXPECT_EQ(GlObjectCounts::live().textures, before); // launching needs no GL
        list.draw(camera.angle);
        const std::int64_t loaded = GlObjectCounts::live().textures;
        // At most one more texture, however many of the three fireballs were drawn.
        EXPECT_LE(loaded, before + 1);
        for (const Fireball& f : list.fireballs)
            EXPECT_EQ(f.particles->texture, &list.fireTextures());
        // A fireball launched after the texture was loaded must use it too and not load another.
        list.launch(Vec3(Hero.x, 60.0f, Hero.z), Vec3(1, 0, 0), 5, 100.0);
        list.draw(camera.angle);
        EXPECT_EQ(GlObjectCounts::live().textures, loaded);
    }
    EXPECT_EQ(GlObjectCounts::live().textures, before);
}

// A long fight: fireballs launched, drawn, flown into the walls or out of time and removed, list after list.
TEST_F(FireballDraw, ManyFireballsAndListsLeaveNoGlObjectsBehind)
{
    const GlObjectCounts before = GlObjectCounts::live();
    for (int level = 0; level < 3; ++level) {
        FireballList list(Rows, Cols, grid.data());
        double t = 100.0;
        // 600 frames of 0.02 s make 12 s. Launches come every fourth frame below 200, 50 in all,
        // the last at frame 196, which leaves about 8 s for it to end before the list must be
        // empty.
        for (int frame = 0; frame < 600; ++frame) {
            t += 0.02;
            // Launch frames are multiples of 4, so the directions alternate: frame 0 sends one
            // along +x, frame 4 one along +z.
            const Vec3 along = frame % 8 == 0 ? Vec3(1, 0, 0) : Vec3(0, 0, 1);
            if (frame % 4 == 0 && frame < 200)
                list.launch(Vec3(200.0f, 30.0f, 100.0f + 2.0f * frame), along, 5, t);
            list.update(Hero, t);
            list.draw(camera.angle);
        }
        // Counted while the list is alive, so its one texture is allowed. A texture kept by an
        // earlier list would add to it and fail here.
        EXPECT_LE(GlObjectCounts::live().textures, before.textures + 1);
        EXPECT_TRUE(list.fireballs.empty());
    }
    // By now all three lists are gone, so the counts must be exactly those from the start.
    EXPECT_EQ(GlObjectCounts::live().textures, before.textures);
    EXPECT_EQ(GlObjectCounts::live().displayLists, before.displayLists);
    EXPECT_EQ(GlObjectCounts::live().buffers, before.buffers);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
