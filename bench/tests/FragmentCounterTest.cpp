// Counting fragments with occlusion queries, on quads whose coverage is known, in the test's own GL context.

#include "FragmentCounter.h"
#include "platform/Gl.h"
#include "support/GlContext.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint64_t Pixels = std::uint64_t{GlContext::Width} * GlContext::Height;

// A quad over the columns [left, right) of the window (in normalized coordinates) at depth z.
void quad(float left, float right, float z)
{
    glBegin(GL_QUADS);
    glVertex3f(left, -1.0f, z);
    glVertex3f(right, -1.0f, z);
    glVertex3f(right, 1.0f, z);
    glVertex3f(left, 1.0f, z);
    glEnd();
}

// Three parts through the counter's probe: a full-window quad, a nearer one over the left half, then a
// full-window one behind both.
std::map<FragmentCounter::PartKey, std::uint64_t> drawScene(FragmentCounter& counter, FragmentCounter::Count how)
{
    const FrameProbe& probe = counter.probe(how, true);
    if (probe.draws(FramePart::MainClear, 0))
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const struct {
        FramePart part;
        float right;
        float z;
    } parts[] = {{FramePart::Scenery, 1.0f, 0.0f}, {FramePart::Hero, 0.0f, -0.5f}, {FramePart::Bounds, 1.0f, 0.5f}};
    for (const auto& p : parts) {
        probe.begins(p.part, 0);
        quad(-1.0f, p.right, p.z);
        probe.ends(p.part, 0);
    }
    return counter.collect();
}

class FragmentCounterTest : public testing::Test {
protected:
    void SetUp() override
    {
        GlContext::get();
        GlContext::resetState();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_CULL_FACE);
        glDisable(GL_TEXTURE_2D);
        glDepthFunc(GL_LESS);
    }
    void TearDown() override { GlContext::resetState(); }
};

// A full-window quad makes one fragment per pixel; the counts then tell drawn, hidden and overdrawn apart.
TEST_F(FragmentCounterTest, CountsRasterizedPassedAndVisibleFragmentsOfEachPart)
{
    const QueryProcs procs = QueryProcs::load();
    ASSERT_TRUE(procs.available()) << "Mesa offers occlusion queries";
    FragmentCounter counter(procs);
    using Key = FragmentCounter::PartKey;
    const Key full{FramePart::Scenery, 0};
    const Key half{FramePart::Hero, 0};
    const Key hidden{FramePart::Bounds, 0};

    const auto passed = drawScene(counter, FragmentCounter::Passed);
    EXPECT_EQ(passed.at(full), Pixels);
    EXPECT_EQ(passed.at(half), Pixels / 2);
    EXPECT_EQ(passed.at(hidden), 0u);

    // Against the depth the drawing above left: the left half of the first quad was drawn over.
    const auto visible = drawScene(counter, FragmentCounter::Visible);
    EXPECT_EQ(visible.at(full), Pixels / 2);
    EXPECT_EQ(visible.at(half), Pixels / 2);
    EXPECT_EQ(visible.at(hidden), 0u);

    const auto rasterized = drawScene(counter, FragmentCounter::Rasterized);
    EXPECT_EQ(rasterized.at(full), Pixels);
    EXPECT_EQ(rasterized.at(half), Pixels / 2);
    EXPECT_EQ(rasterized.at(hidden), Pixels);

    GLint depthFunc = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    EXPECT_EQ(depthFunc, GL_LESS) << "the counter puts the depth test back";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
