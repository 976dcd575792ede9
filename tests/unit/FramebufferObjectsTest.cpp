#include "render/FramebufferObjects.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Which names a driver's framebuffer objects are looked up by: the GL 3.0 names (""), the EXT extension's,
// or none (null).
TEST(FramebufferObjectNames, FollowTheMajorVersionAndTheExtensionsListed)
{
    struct Case {
        const char* version;
        const char* extensions;
        const char* suffix;
    };
    const Case cases[] = {
        {"4.5 (Compatibility Profile) Mesa 22.3.6", "GL_ARB_multisample", ""},
        {"3.0 Mesa 10.1", "", ""},
        {"10.1 Future", "", ""}, // read as a number, not by its first character
        {"2.1 Mesa 9.0", "GL_EXT_framebuffer_object GL_ARB_multisample", "EXT"},
        {"2.1 Mesa 9.0", "GL_EXT_framebuffer_object GL_ARB_framebuffer_object", ""},
        {"1.5", "GL_ARB_framebuffer_object", ""},
        {"2.1", "GL_EXT_framebuffer_object_extra GL_EXT_framebuffer_blit", nullptr},
        {"2.1", "", nullptr},
        {nullptr, nullptr, nullptr},
        {nullptr, "GL_EXT_framebuffer_object", "EXT"},
    };
    for (const Case& c : cases) {
        const char* suffix = FramebufferObjects::nameSuffix(c.version, c.extensions);
        SCOPED_TRACE(testing::Message() << "version '" << (c.version ? c.version : "(none)") << "', extensions '"
                                        << (c.extensions ? c.extensions : "(none)") << "'");
        if (c.suffix == nullptr) {
            EXPECT_EQ(suffix, nullptr);
        } else {
            ASSERT_NE(suffix, nullptr);
            EXPECT_EQ(std::string(suffix), c.suffix);
        }
    }
}

} // namespace
