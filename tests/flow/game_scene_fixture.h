// A hand-built game scene for the flow units: an empty world, an empty store in memory and a few
// helpers to make objects with the game's behaviours on them.
#pragma once

#include "engine/core/world.h"
#include "engine/store/store_backend.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace o17::test {

class GameSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::get().reset();
        openMemoryStore();
        Store::deleteAll();
        Debug::clear();
    }
    void TearDown() override {
        World::get().reset();
        Store::deleteAll();
    }

    static void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) World::get().frame(dt);
    }
    /// Frames of 1/60 s until `seconds` of game time have passed (time scale 1 assumed).
    static void gameSeconds(float seconds) { frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    template <class T>
    static T* make(const std::string& name) {
        return createObject(name)->addComponent<T>();
    }
    static int logCount(const std::string& line) {
        const auto& l = Debug::lines();
        return static_cast<int>(std::count(l.begin(), l.end(), line));
    }
    static bool loggedContaining(const std::string& part) {
        for (const std::string& l : Debug::lines())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

}  // namespace o17::test
