#pragma once

#include "demo/DemoFile.h"

#include <gtest/gtest.h>
#include <string>

// GL tests that replay the demo the game ships: each starts on a reset GL context with the demo read, and
// leaves the clock to run again.
class ShippedDemo : public testing::Test {
protected:
    static std::string path() { return std::string(DUNMOR_SOURCE_DIR) + "/data/Demos/castles.dmo"; }
    void SetUp() override;
    void TearDown() override;

    DemoFile demo;
};
