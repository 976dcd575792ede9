#include "models/ModelRenderer.h"
#include "models/ModelSet.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<Md2Model> modelWithFrames(int frames)
{
    auto model = std::make_unique<Md2Model>();
    model->frameCount = frames;
    return model;
}

TEST(ModelSetAnimate, StepsOnlyOnceOneFrameTimeHasPassed)
{
    ModelSet set;
    set.modelList.push_back(modelWithFrames(198));
    Md2Model& m = *set.model(0);
    set.animate(0.004f); // below 1 / 198 = 0.00505
    EXPECT_EQ(m.currentFrame, 0.0f);
    EXPECT_EQ(m.lastAdvanceTime, 0.0);
    set.animate(0.006f);
    EXPECT_EQ(m.currentFrame, 1.0f);
    EXPECT_EQ(m.lastAdvanceTime, static_cast<double>(0.006f));
    // The next step is due 1 / 198 s after the last step, not after the time it was due.
    set.animate(0.0105f);
    EXPECT_EQ(m.currentFrame, 1.0f);
    set.animate(0.0112f);
    EXPECT_EQ(m.currentFrame, 2.0f);
    // However late the call, one step only.
    set.animate(5.0f);
    EXPECT_EQ(m.currentFrame, 3.0f);
}

TEST(ModelSetAnimate, WrapsAfterTheSecondLastKeyFrame)
{
    ModelSet set;
    set.modelList.push_back(modelWithFrames(198));
    Md2Model& m = *set.model(0);
    m.currentFrame = 195.0f;
    set.animate(1.0f);
    EXPECT_EQ(m.currentFrame, 196.0f);
    set.animate(2.0f);
    EXPECT_EQ(m.currentFrame, 0.0f); // 197 exceeds 196: the file's last key frame is never shown
}

TEST(ModelSetAnimate, ModelsOfOneOrTwoFramesStayAtFrameZero)
{
    ModelSet set;
    set.modelList.push_back(modelWithFrames(2));
    set.modelList.push_back(modelWithFrames(1));
    for (int call = 1; call <= 5; ++call) {
        set.animate(static_cast<float>(call));
        EXPECT_EQ(set.model(0)->currentFrame, 0.0f);
        EXPECT_EQ(set.model(1)->currentFrame, 0.0f);
        EXPECT_EQ(set.model(0)->lastAdvanceTime, static_cast<double>(call));
    }
}

TEST(ModelSetAnimate, EachModelKeepsItsOwnTimingAndEmptySlotsAreSkipped)
{
    ModelSet set;
    set.modelList.push_back(modelWithFrames(10)); // steps every 0.1 s
    set.modelList.push_back(nullptr);
    set.modelList.push_back(modelWithFrames(100)); // every 0.01 s
    set.animate(0.05f);
    EXPECT_EQ(set.model(0)->currentFrame, 0.0f);
    EXPECT_EQ(set.model(2)->currentFrame, 1.0f);
}

TEST(ModelSetAnimate, ResetFramesRestartsAtZeroAndKeepsTheStepTime)
{
    ModelSet set;
    set.modelList.push_back(modelWithFrames(20));
    set.modelList.push_back(nullptr);
    Md2Model& m = *set.model(0);
    set.animate(1.0f);
    set.animate(2.0f);
    ASSERT_EQ(m.currentFrame, 2.0f);
    set.resetFrames();
    EXPECT_EQ(m.currentFrame, 0.0f);
    EXPECT_EQ(m.lastAdvanceTime, 2.0);
}

TEST(ModelSet, EmptySlotsAndIndicesOutsideTheListHoldNoModel)
{
    ModelSet set;
    set.modelList.push_back(nullptr);
    set.modelList.push_back(modelWithFrames(3));
    EXPECT_EQ(set.model(0), nullptr);
    EXPECT_NE(set.model(1), nullptr);
    EXPECT_EQ(set.model(2), nullptr);
    EXPECT_EQ(set.model(-1), nullptr);
    EXPECT_FALSE(set.bindSkin(0));
    EXPECT_FALSE(set.bindSkin(1)); // no skin loaded
    EXPECT_EQ(set.draw(0, 0, 0, 0, 0, RenderMode::Immediate), DrawStats{});
    EXPECT_EQ(set.draw(7, 0, 0, 0, 0, RenderMode::Immediate), DrawStats{});
}

// A missing model still takes its slot, so the model loaded after it keeps its index.
TEST(ModelSet, LoadOfAMissingModelKeepsIndexAlignment)
{
    ModelSet set;
    EXPECT_TRUE(set.load("no_such_model_anywhere", false));
    EXPECT_TRUE(set.load("../escape", false));
    EXPECT_EQ(set.size(), 2);
    EXPECT_EQ(set.loadCount, 2);
    EXPECT_EQ(set.model(0), nullptr);
    EXPECT_EQ(set.model(1), nullptr);
}

struct ExtensionCase {
    const char* extensions;
    const char* name;
    bool found;
};

TEST(ExtensionList, MatchesWholeBlankSeparatedTokensOnly)
{
    const ExtensionCase cases[] = {
        {"GL_ARB_vertex_buffer_object", "GL_ARB_vertex_buffer_object", true},
        {"GL_A GL_ARB_vertex_buffer_object GL_B", "GL_ARB_vertex_buffer_object", true},
        {"GL_A GL_ARB_vertex_buffer_object", "GL_ARB_vertex_buffer_object", true},
        {"GL_ARB_vertex_buffer_object_rgb32 GL_B", "GL_ARB_vertex_buffer_object", false},
        {"XGL_ARB_vertex_buffer_object", "GL_ARB_vertex_buffer_object", false},
        // A non-counting match earlier in the string does not hide a later whole token.
        {"GL_ARB_vertex_buffer_object_x GL_ARB_vertex_buffer_object", "GL_ARB_vertex_buffer_object", true},
        {"GL_A GL_B", "GL_ARB_vertex_buffer_object", false},
        {"", "GL_A", false},
        {"GL_A GL_B", "GL_A GL_B", false}, // a name with a blank is never found
        {"GL_A GL_B", "", false},
    };
    for (const ExtensionCase& c : cases)
        EXPECT_EQ(extensionListHas(c.extensions, c.name), c.found) << '"' << c.extensions << "\" / \"" << c.name << '"';
    EXPECT_FALSE(extensionListHas(nullptr, "GL_A"));
}

// A model's draw hook replaces modes 1 to 4 (and unknown values, drawn as mode 1) with the model it was
// given and its figures; mode 5 and a key frame outside the model still draw nothing and never reach it.
TEST(DrawHook, TakesOverModesOneToFourOnlyForKeyFramesOfTheModel)
{
    Md2Model model;
    model.frameMeshes.resize(2);
    int calls = 0;
    model.drawHook = [&](const Md2Model& drawn) {
        EXPECT_EQ(&drawn, &model);
        ++calls;
        return DrawStats{30, 10};
    };
    for (int mode : {1, 2, 3, 4, 9}) {
        model.currentFrame = 1.0f;
        EXPECT_EQ(drawModel(model, static_cast<RenderMode>(mode)), (DrawStats{30, 10})) << mode;
    }
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(drawModel(model, RenderMode::GLCommands), DrawStats{});
    for (float outside : {-1.0f, 2.0f}) {
        model.currentFrame = outside;
        EXPECT_EQ(drawModel(model, RenderMode::Immediate), DrawStats{}) << outside;
    }
    EXPECT_EQ(calls, 5);
}

} // namespace
