/*
 * Checks how an off-screen target takes and releases textures, and when it enters the count of
 * live framebuffers. The tests draw into a target or make one fail, then ask GL itself what is
 * bound and attached.
 */
#include "platform/Gl.h"
#include "platform/GlProcs.h"
#include "render/FramebufferObjects.h"
#include "render/GlFramebuffer.h"
#include "render/GlObjectCounts.h"
#include "render/GlTexture.h"
#include "support/GlContext.h"

#include <GL/glext.h>
#include <gtest/gtest.h>

namespace {

constexpr int Size = 256;

// A renderbuffer name the driver fails to give.
void APIENTRY giveNoRenderbuffer(GLsizei count, GLuint* names)
{
    // GL never gives 0 as the name of a generated object, so 0 stands for failure here.
    for (GLsizei i = 0; i < count; ++i)
        names[i] = 0;
}

class Framebuffer : public testing::Test {
protected:
    void SetUp() override
    {
        GlContext::get();
        GlContext::resetState();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // the framebuffer functions.
        ASSERT_TRUE(FramebufferObjects::load().available()) << "Mesa offers framebuffer objects";
    }
    void TearDown() override { GlContext::resetState(); }

    // The name of the texture attached as the target's colour, 0 for none.
    static GLint attachedTexture(const GlFramebuffer& target)
    {
        // Binds the target to query it and leaves framebuffer 0 bound, so a check of the current
        // binding has to come before this call.
        PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVPROC attachmentParameter = nullptr;
        GlProcs::find(attachmentParameter, "glGetFramebufferAttachmentParameteriv");
        const FramebufferObjects& gl = FramebufferObjects::current();
        gl.bindFramebuffer(GL_FRAMEBUFFER, target.get());
        GLint type = GL_NONE;
        GLint name = 0;
        attachmentParameter(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
        // With nothing attached the type is GL_NONE, the name is not asked for and 0 is returned.
        if (type == GL_TEXTURE)
            attachmentParameter(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
        gl.bindFramebuffer(GL_FRAMEBUFFER, 0);
        return name;
    }

    static GLint boundFramebuffer()
    {
        // No framebuffer is called -1, so a query that wrote nothing cannot pass for the window's
        // 0.
        GLint bound = -1;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        return bound;
    }
};

// A texture without an image cannot be drawn into: the target lets go of it before the window is drawn into
// again, and still takes a texture that can.
TEST_F(Framebuffer, AnIncompleteTargetLetsGoOfTheTextureItCouldNotDrawInto)
{
    const GlFramebuffer target = GlFramebuffer::create(Size, Size);
    ASSERT_TRUE(target);
    const GlTexture empty = GlTexture::generate();
    // The first bind turns the reserved name into a texture object; it still has no image.
    glBindTexture(GL_TEXTURE_2D, empty.get());
    glBindTexture(GL_TEXTURE_2D, 0);

    EXPECT_FALSE(target.drawInto(empty.get()));
    EXPECT_EQ(boundFramebuffer(), 0);
    EXPECT_EQ(attachedTexture(target), 0);

    const GlTexture image = GlTexture::generate();
    glBindTexture(GL_TEXTURE_2D, image.get());
    // A null pointer reserves the 256 x 256 image without filling it, which is enough to draw
    // into.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, Size, Size, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    ASSERT_TRUE(target.drawInto(image.get()));
    EXPECT_EQ(boundFramebuffer(), static_cast<GLint>(target.get()));
    target.drawIntoWindow();
    EXPECT_EQ(attachedTexture(target), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Framebuffer, ATargetIsCountedOnlyOnceItHasBothItsObjects)
{
    // Counts are compared with this starting value, so targets alive elsewhere do not matter.
    const std::int64_t before = GlObjectCounts::live().framebuffers;
    {
        const GlFramebuffer made = GlFramebuffer::create(Size, Size);
        ASSERT_TRUE(made);
        EXPECT_EQ(GlObjectCounts::live().framebuffers, before + 1);
    }
    EXPECT_EQ(GlObjectCounts::live().framebuffers, before);

    // A copy of the function table: replacing one entry leaves the shared table as it was.
    FramebufferObjects withoutDepth = FramebufferObjects::current();
    withoutDepth.genRenderbuffers = giveNoRenderbuffer;
    {
        const GlFramebuffer failed = GlFramebuffer::create(Size, Size, withoutDepth);
        EXPECT_FALSE(failed);
        EXPECT_EQ(GlObjectCounts::live().framebuffers, before);
    }
    // Checked again after the failed target is destroyed: it was never counted, so its end must
    // not lower the count.
    EXPECT_EQ(GlObjectCounts::live().framebuffers, before);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
