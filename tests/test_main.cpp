// SPDX-License-Identifier: MIT
// Test entry: registers every type once and gives each test a fresh engine state. Scene files are
// parsed at every load (the tests write thousands of their own); the cache's tests choose a folder.
#include "app/lib/startup.h"
#include "engine/scene/scene_loader.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    o17::app::registerAllTypes();
    o17::app::initHeadlessServices();
    o17::setSceneCacheDirectory("");
    return RUN_ALL_TESTS();
}
