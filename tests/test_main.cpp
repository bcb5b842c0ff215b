// SPDX-License-Identifier: MIT
// Test entry: registers every type once and gives each test a fresh engine state.
#include "app/lib/startup.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    o17::app::registerAllTypes();
    o17::app::initHeadlessServices();
    return RUN_ALL_TESTS();
}
