#include "support/GlContext.h"

#include <gtest/gtest.h>

namespace {

// Opens the shared context before the first test and closes it after the last.
class GlEnvironment : public testing::Environment {
public:
    void SetUp() override { GlContext::get(); }
    void TearDown() override { GlContext::shutdown(); }
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new GlEnvironment);
    return RUN_ALL_TESTS();
}
