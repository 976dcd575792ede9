/*
 * Draws small models in each render mode and compares the pictures read back from the window, the
 * returned DrawStats and the counts of live GL objects. The fixture stages two models, and
 * render() sets up the view, clears, binds the skin, draws one model of a ModelSet and captures
 * the result. The immediate mode mostly serves as the reference for the others. The case of a
 * driver without buffer objects needs a fresh process, so the last test starts this same
 * executable again with a changed environment.
 */
#include "platform/Gl.h"
#include "writers/Md2Writer.h"
#include "models/ModelRenderer.h"
#include "models/ModelSet.h"
#include "pictures/Screenshot.h"
#include "processes/ConsoleCapture.h"
#include "processes/Subprocess.h"
#include "render/BufferObjects.h"
#include "render/GlObjectCounts.h"
#include "support/GlContext.h"
#include "support/ModelFixtures.h"
#include "support/Stage.h"
#include "writers/TgaWriter.h"

#include <GL/glu.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Set in the child process that runs on a driver told to hide the buffer-object extension.
constexpr const char* WithoutBuffersFlag = "DUNMOR_TEST_WITHOUT_VBO";

// The modes that must put a figure on the screen. GLCommands is left out because it draws nothing
// and would fail each comparison with a reference.
const RenderMode drawingModes[] = {RenderMode::Immediate, RenderMode::DrawArrays, RenderMode::DrawArraysAndVBO,
                                   RenderMode::DisplayLists};

// Counts pixels whose red, green or blue differ, at most one per pixel; alpha is ignored. Pixels
// past the end of the shorter picture are not compared, so both pictures have to be captured at
// the same size for a result of 0 to mean equality.
int differingPixels(const Screenshot& first, const Screenshot& second)
{
    const std::vector<std::uint8_t>& a = first.rgba;
    const std::vector<std::uint8_t>& b = second.rgba;
    int count = 0;
    for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
        count += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    return count;
}

// A staged folder with the textured, four-frame solid "tetra" and a 100-triangle row "row100"; the
// view looks at the solid from above and in front, lit by one light, as the game draws its figures.
class RenderModes : public testing::Test {
protected:
    void SetUp() override
    {
        GlContext::get();
        GlContext::resetState();
        ASSERT_TRUE(Md2Writer::save(stage.root() + "/Models/tetra.md2", tetrahedronModel(4)));
        ASSERT_TRUE(TgaWriter::save(stage.root() + "/Textures/tetra.tga", 64, 64, 24, true, quadrantSkin(64, 64)));
        ASSERT_TRUE(Md2Writer::save(stage.root() + "/Models/row100.md2", rowOfTriangles(100, 1)));
        ASSERT_TRUE(TgaWriter::save(stage.root() + "/Textures/row100.tga", 2, 2, 24, false, quadrantSkin(2, 2)));
        workDir = std::make_unique<ScopedWorkDir>(stage.bin());
    }
    void TearDown() override
    {
        workDir.reset();
        // setUpView() switches lighting on in the context that the tests share, so it is switched
        // off again here.
        glDisable(GL_LIGHTING);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    // Loads both matrices from identity, so repeated calls in one test give the same view instead
    // of adding up.
    static void setUpView()
    {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(45.0, double(GlContext::Width) / GlContext::Height, 1.0, 500.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(10.0, 45.0, 70.0, 12.0, 10.0, 5.0, 0.0, 1.0, 0.0);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        // The fourth component of 0 makes this a direction, not a place. GL transforms it by the
        // model-view matrix current at the glLightfv call, so setting it after gluLookAt fixes the
        // light to the world rather than to the eye.
        const GLfloat direction[] = {0.3f, 1.0f, 0.5f, 0.0f};
        glLightfv(GL_LIGHT0, GL_POSITION, direction);
    }

    // Draws model `index` of the set alone and reads the whole window back.
    static Screenshot render(ModelSet& set, int index, RenderMode mode, DrawStats* stats = nullptr)
    {
        setUpView();
        // Depth has to be cleared along with colour, or the depths left by an earlier picture
        // could hide parts of this one.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        set.bindSkin(index);
        const DrawStats drawn = set.draw(index, 0.0f, 0.0f, 0.0f, 30.0f, mode);
        if (stats != nullptr)
            *stats = drawn;
        glFinish();
        return Screenshot::capture(0, 0, GlContext::Width, GlContext::Height);
    }

    Stage stage;
    std::unique_ptr<ScopedWorkDir> workDir;
};

TEST_F(RenderModes, TheFourDrawingModesRenderTheSamePixels)
{
    ModelSet set;
    set.load("tetra", false);
    ASSERT_NE(set.model(0), nullptr);
    for (float frame : {0.0f, 2.0f}) {
        set.model(0)->currentFrame = frame;
        const Screenshot reference = render(set, 0, RenderMode::Immediate);
        // Guards the comparisons below: two empty pictures would also differ in 0 pixels.
        ASSERT_GT(reference.litPixels(), 2000) << "the solid should cover part of the window";
        for (RenderMode mode : drawingModes)
            EXPECT_EQ(differingPixels(render(set, 0, mode), reference), 0)
                << "mode " << int(mode) << " frame " << frame;
    }
}

TEST_F(RenderModes, GLCommandsModeDrawsNothing)
{
    ModelSet set;
    set.load("tetra", false);
    // Starts from non-zero counts, so the zeros expected below must have been written by the draw.
    DrawStats stats{1, 1};
    EXPECT_EQ(render(set, 0, RenderMode::GLCommands, &stats).litPixels(), 0);
    EXPECT_EQ(stats, DrawStats{});
}

TEST_F(RenderModes, DrawStatsCountThreeCornersPerTriangle)
{
    ModelSet set;
    set.load("row100", false);
    ASSERT_NE(set.model(0), nullptr);
    for (RenderMode mode : drawingModes)
        EXPECT_EQ(drawModel(*set.model(0), mode), (DrawStats{300, 100})) << int(mode);
    // A value outside the enumeration still draws the full model: 100 triangles with 3 corners
    // each, hence 300 and 100.
    EXPECT_EQ(drawModel(*set.model(0), static_cast<RenderMode>(9)), (DrawStats{300, 100}));
    EXPECT_EQ(drawModel(*set.model(0), RenderMode::GLCommands), DrawStats{});
}

TEST_F(RenderModes, CurrentFrameIsTruncatedToItsKeyFrame)
{
    ModelSet set;
    set.load("tetra", false);
    Md2Model& model = *set.model(0);
    model.currentFrame = 2.0f;
    const Screenshot frame2 = render(set, 0, RenderMode::DisplayLists);
    model.currentFrame = 3.0f;
    const Screenshot frame3 = render(set, 0, RenderMode::DisplayLists);
    // Key frames 2 and 3 must look different, otherwise the check below could not tell truncation
    // from rounding: 2.9 has to show frame 2, where rounding would show frame 3.
    ASSERT_GT(differingPixels(frame2, frame3), 0);
    model.currentFrame = 2.9f;
    for (RenderMode mode : drawingModes)
        EXPECT_EQ(differingPixels(render(set, 0, mode), frame2), 0) << int(mode);
}

TEST_F(RenderModes, ResetFramesShowsKeyFrameZeroAgain)
{
    ModelSet set;
    set.load("tetra", false);
    const Screenshot frame0 = render(set, 0, RenderMode::Immediate);
    set.animate(1.0f);
    set.animate(2.0f);
    // The animation must have left frame 0, or resetFrames() would have nothing to undo and the
    // last comparison would prove nothing.
    ASSERT_EQ(set.model(0)->currentFrame, 2.0f);
    ASSERT_GT(differingPixels(render(set, 0, RenderMode::Immediate), frame0), 0);
    set.resetFrames();
    EXPECT_EQ(differingPixels(render(set, 0, RenderMode::Immediate), frame0), 0);
}

// Without buffer objects (a driver without the extension) the buffer mode draws from client memory.
TEST_F(RenderModes, BufferModeWithoutBuffersDrawsLikeClientArrays)
{
    ModelSet set;
    set.load("tetra", false);
    const Screenshot arrays = render(set, 0, RenderMode::DrawArrays);
    // The model was loaded with buffers; dropping them afterwards leaves its meshes in client
    // memory as the source for drawing.
    set.model(0)->frameBuffers.clear();
    EXPECT_EQ(differingPixels(render(set, 0, RenderMode::DrawArraysAndVBO), arrays), 0);
}

TEST_F(RenderModes, BufferModeLeavesNoArrayBufferBound)
{
    ModelSet set;
    set.load("tetra", false);
    // Makes sure that the buffer mode has buffers to bind. One left bound would make GL read later
    // client array pointers as offsets into it.
    ASSERT_TRUE(set.model(0)->frameBuffers.at(0).complete());
    render(set, 0, RenderMode::DrawArraysAndVBO);
    // Starts at -1 so that a query that writes nothing is not mistaken for "no buffer bound".
    GLint bound = -1;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING_ARB, &bound);
    EXPECT_EQ(bound, 0);
}

// One display list and three buffers per key frame, sized to the frame's corners; all released with the set.
TEST_F(RenderModes, RenderDataIsMadePerKeyFrameAndReleasedWithTheSet)
{
    ASSERT_TRUE(hasVertexBufferObject("GL_ARB_vertex_buffer_object")) << "Mesa offers buffer objects";
    const GlObjectCounts before = GlObjectCounts::live();
    // Kept outside the block because the model that holds the list's name is gone when the name is
    // checked again.
    GLuint firstList = 0;
    {
        ModelSet set;
        ConsoleCapture console;
        set.load("tetra", false);
        EXPECT_EQ(console.text(), "");
        const Md2Model& model = *set.model(0);
        ASSERT_EQ(model.frameMeshes.size(), 4u);
        ASSERT_EQ(model.displayLists.size(), 4);
        firstList = model.displayLists[0];
        EXPECT_TRUE(glIsList(firstList));
        const GlObjectCounts& now = GlObjectCounts::live();
        EXPECT_EQ(now.displayLists - before.displayLists, 4);
        EXPECT_EQ(now.buffers - before.buffers, 12);
        // 4 key frames of 12 corners (4 triangles with 3 each), with 12, 8 and 12 bytes per corner
        // in the three buffers: 4 * 12 * 32 = 1536 bytes.
        EXPECT_EQ(now.bufferBytes - before.bufferBytes, 4 * 12 * (12 + 8 + 12));
        EXPECT_EQ(now.textures - before.textures, 1);
    }
    EXPECT_FALSE(glIsList(firstList));
    const GlObjectCounts& after = GlObjectCounts::live();
    EXPECT_EQ(after.displayLists, before.displayLists);
    EXPECT_EQ(after.buffers, before.buffers);
    EXPECT_EQ(after.bufferBytes, before.bufferBytes);
    EXPECT_EQ(after.textures, before.textures);
}

TEST_F(RenderModes, SetDrawKeepsTheMatrixStackAndIndexAlignment)
{
    ModelSet set;
    // A model that fails to load still takes index 0, so "tetra" gets index 1 and callers' indices
    // stay aligned with the order of loading. Drawing the empty slot 0 or index 2, one past the
    // end, returns zero counts.
    set.load("missing", true);
    set.load("tetra", false);
    ASSERT_EQ(set.size(), 2);
    GLint depthBefore = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
    EXPECT_EQ(set.draw(0, 1.0f, 2.0f, 3.0f, 45.0f, RenderMode::Immediate), DrawStats{});
    EXPECT_EQ(set.draw(2, 1.0f, 2.0f, 3.0f, 45.0f, RenderMode::Immediate), DrawStats{});
    EXPECT_EQ(set.draw(1, 1.0f, 2.0f, 3.0f, 45.0f, RenderMode::DisplayLists), (DrawStats{12, 4}));
    GLint depthAfter = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
    EXPECT_EQ(depthAfter, depthBefore);
}

// Runs in a child process (see the test below) whose driver does not offer buffer objects: the model
// still gets its meshes and display lists, the console says so once per model, and the buffer mode
// draws from client memory the same pixels as every other mode.
TEST_F(RenderModes, WithoutTheExtensionModelsHaveNoBuffersAndStillDraw)
{
    if (std::getenv(WithoutBuffersFlag) == nullptr)
        GTEST_SKIP() << "runs in the child process of RenderModesWithoutBuffers";
    ASSERT_FALSE(hasVertexBufferObject("GL_ARB_vertex_buffer_object"));
    const GlObjectCounts before = GlObjectCounts::live();
    ModelSet set;
    {
        ConsoleCapture console;
        set.load("tetra", false);
        set.load("row100", false);
        EXPECT_EQ(console.lines(), (std::vector<std::string>{"VBOs are NOT supported!", "VBOs are NOT supported!"}));
    }
    EXPECT_EQ(GlObjectCounts::live().buffers, before.buffers);
    // Four lists for the key frames of "tetra" and one for the single frame of "row100".
    EXPECT_EQ(GlObjectCounts::live().displayLists - before.displayLists, 5);
    const Screenshot reference = render(set, 0, RenderMode::Immediate);
    ASSERT_GT(reference.litPixels(), 2000);
    for (RenderMode mode : drawingModes)
        EXPECT_EQ(differingPixels(render(set, 0, mode), reference), 0) << int(mode);
}

TEST(RenderModesWithoutBuffers, RunsTheBufferlessCaseOnADriverWithoutTheExtension)
{
    // Resolves to the executable now running, so the child holds the same tests whatever the
    // working directory is.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    Subprocess::Options options;
    // The override has to be in the environment before the driver starts, which a process with a
    // live context can no longer arrange. The flag lets the test run in the child instead of
    // skipping itself.
    options.extraEnv = {"MESA_EXTENSION_OVERRIDE=-GL_ARB_vertex_buffer_object", std::string(WithoutBuffersFlag) + "=1"};
    options.mergeStderr = true;
    Subprocess child({self, "--gtest_filter=RenderModes.WithoutTheExtensionModelsHaveNoBuffersAndStillDraw"}, options);
    const int status = child.waitForExit(std::chrono::seconds(120));
    std::string output;
    bool passed = false;
    for (const std::string& line : child.lines()) {
        output += line + "\n";
        // The exit status alone is not enough: googletest also returns 0 when the test was skipped
        // or the filter matched nothing. The OK line, searched at the start of a line, proves that
        // the test ran.
        passed = passed || line.rfind("[       OK ] RenderModes.WithoutTheExtension", 0) == 0;
    }
    EXPECT_EQ(status, 0) << output;
    EXPECT_TRUE(passed) << output;
}

} // namespace
