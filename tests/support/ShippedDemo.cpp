/*
 * Prepares GL and the demo; if reading fails, the test body is skipped but TearDown() still
 * releases the clock.
 */
#include "support/ShippedDemo.h"

#include "platform/Clock.h"
#include "support/GlContext.h"

void ShippedDemo::SetUp()
{
    GlContext::get();
    GlContext::resetState();
    ASSERT_EQ(DemoFile::read(path(), demo), "") << path();
}

void ShippedDemo::TearDown()
{
    Clock::release();
}
