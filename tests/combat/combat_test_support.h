// Shared pieces of the combat tests: a world loaded from a small scene file of tests/combat/fixtures,
// a fresh in-memory store, frames, and the debug log.
#pragma once

#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"
#include "engine/store/store_backend.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace o17::test {

class CombatTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedScenesDir_ = scenesDir();
        World::get().reset();
        openMemoryStore();
        Random::seed(1);
        Debug::clear();
    }
    void TearDown() override {
        World::get().reset();
        setScenesDir(savedScenesDir_);
        closeStore();
    }

    /// Loads `tests/combat/fixtures/<name>.yaml` as the current scene.
    static void loadFixture(const std::string& name) {
        setScenesDir(std::string(O17_TEST_DATA) + "/combat/fixtures");
        std::string error;
        ASSERT_TRUE(World::get().loadSceneNow(name, error)) << error;
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) World::get().frame(1.0f / 60.0f);
    }
    /// Frames until `seconds` of game time have passed (at time scale 1).
    static void gameSeconds(float seconds) { frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    static int logCount(const std::string& line) {
        return static_cast<int>(std::count(Debug::lines().begin(), Debug::lines().end(), line));
    }
    static GameObject* object(const std::string& path) {
        GameObject* go = findObject(path);
        EXPECT_NE(go, nullptr) << path;
        return go;
    }

private:
    std::string savedScenesDir_;
};

}  // namespace o17::test
