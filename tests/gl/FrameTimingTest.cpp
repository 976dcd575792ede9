// The frame timer on the test's own GL context: the implementation's timer queries for every frame but the
// first, run by the timer's probe and read through the ring, and the timing checks holding for frames that
// draw.

#include "platform/GlProcs.h"
#include "support/GlContext.h"
#include "timing/FrameTimer.h"
#include "timing/TimingChecks.h"

#include <gtest/gtest.h>

namespace {

PFNGLGETQUERYIVPROC queryState()
{
    PFNGLGETQUERYIVPROC getQueryiv = nullptr;
    GlProcs::find(getQueryiv, "glGetQueryiv");
    return getQueryiv;
}

// Full-window quads, one over another with blending, so that the frame has work for the rasterizer.
void drawLayers(int layers)
{
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (int layer = 0; layer < layers; ++layer) {
        glColor4f(0.1f * static_cast<float>(layer % 10), 0.5f, 0.2f, 0.5f);
        glBegin(GL_QUADS);
        glVertex2f(-1.0f, -1.0f);
        glVertex2f(1.0f, -1.0f);
        glVertex2f(1.0f, 1.0f);
        glVertex2f(-1.0f, 1.0f);
        glEnd();
    }
}

class FrameTimerOnGl : public testing::Test {
protected:
    void SetUp() override
    {
        GlContext::get();
        GlContext::resetState();
    }
    void TearDown() override { GlContext::resetState(); }
};

TEST_F(FrameTimerOnGl, EveryFrameGetsTheImplementationsOwnTimeAndTheChecksHold)
{
    FrameTimer timer(FrameTimer::currentContext());
    ASSERT_TRUE(timer.gpuOffered()) << "Mesa offers timer queries: " << glGetString(GL_VERSION);
    const PFNGLGETQUERYIVPROC getQueryiv = queryState();
    ASSERT_NE(getQueryiv, nullptr);
    const std::size_t frames = 3 * FrameTimer::Slots + 1;
    std::vector<double> wall;
    std::vector<double> gpu;
    const FrameProbe probe = timer.probeAround(nullptr);
    for (std::size_t k = 0; k < frames; ++k) {
        timer.start();
        probe.begins(FramePart::MainClear, 0);
        drawLayers(20);
        probe.ends(FramePart::Overlay, 0);
        glFlush();
        EXPECT_EQ(timer.stop(), k);
        GLint active = -1;
        getQueryiv(GL_TIME_ELAPSED, GL_CURRENT_QUERY, &active);
        EXPECT_EQ(active, 0) << "no query left running after frame " << k;
    }
    EXPECT_GE(timer.readbackMilliseconds(), 0.0);
    timer.release();
    EXPECT_LT(timer.frame(0).gpuMilliseconds, 0.0) << "the first frame goes without a query";
    for (std::size_t k = 1; k < frames; ++k) {
        const FrameTime& time = timer.frame(k);
        EXPECT_GT(time.gpuMilliseconds, 0.0) << "frame " << k;
        EXPECT_GT(time.wallMilliseconds, 0.0) << "frame " << k;
        wall.push_back(time.wallMilliseconds);
        gpu.push_back(time.gpuMilliseconds);
    }
    const TimingVerdict verdict = TimingChecks::of("frames", wall, gpu, timer.readbackMilliseconds());
    EXPECT_TRUE(verdict.trusted) << (verdict.failures.empty() ? "" : verdict.failures.front());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
