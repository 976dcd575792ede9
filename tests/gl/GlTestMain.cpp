#include "support/GlContext.h"

#include <exception>
#include <gtest/gtest.h>

namespace {

// Opens the shared context before the first test and closes it after the last.
class GlEnvironment : public testing::Environment {
public:
    // A context that cannot be had (a missing driver, a server that does not start, the wrong renderer) fails
    // the program with the reason, and no test runs.
    void SetUp() override
    {
        try {
            GlContext::get();
        } catch (const std::exception& e) {
            FAIL() << e.what();
        }
    }
    void TearDown() override { GlContext::shutdown(); }
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new GlEnvironment);
    return RUN_ALL_TESTS();
}
