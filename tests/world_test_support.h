// SPDX-License-Identifier: MIT
// The fixture the engine, game and package tests share: each test starts in an empty world at time
// 0 with a fresh store in memory, the random generator seeded with 1 and the input and the log
// cleared, and leaves the scene loader and the scenes folder as it found them.
#pragma once

#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"
#include "engine/store/store_backend.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace o17::test {

inline constexpr float kFrame = 1.0f / 60.0f;

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedScenesDir_ = scenesDir();
        World::get().reset();
        openMemoryStore();
        Random::seed(1);
        Input::reset();
        Debug::clear();
    }
    void TearDown() override {
        Input::reset();
        World::get().reset();
        installSceneLoader();
        setScenesDir(savedScenesDir_);
        closeStore();
    }

    static World& world() { return World::get(); }
    static void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) World::get().frame(dt);
    }
    /// Frames of 1/60 s until `seconds` of game time have passed (at time scale 1).
    static void gameSeconds(float seconds) { frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    /// Loads `<folder>/<name>.yaml` as the current scene (the folder stays the scenes folder).
    static void loadScene(const std::string& folder, const std::string& name) {
        setScenesDir(folder);
        std::string error;
        ASSERT_TRUE(World::get().loadSceneNow(name, error)) << error;
    }
    static int logCount(const std::string& line) {
        const auto& l = Debug::lines();
        return static_cast<int>(std::count(l.begin(), l.end(), line));
    }
    static bool logged(const std::string& line) { return logCount(line) > 0; }
    /// How many log lines hold `part`.
    static int countContaining(const std::string& part) {
        const auto& l = Debug::lines();
        return static_cast<int>(
            std::count_if(l.begin(), l.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; }));
    }
    static bool loggedContaining(const std::string& part) { return countContaining(part) > 0; }

private:
    std::string savedScenesDir_;
};

}  // namespace o17::test
