// SPDX-License-Identifier: MIT
// The shipped scenes as a player meets them: every scene loads, and every level of the game scene
// runs for a while without one complaint about its data in the log.
#include "engine/core/world.h"
#include "engine/scene/scene_loader.h"
#include "engine/store/store_backend.h"
#include "platform/log.h"
#include "platform/store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace o17 {
namespace {

class ShippedScenes : public ::testing::Test {
protected:
    void SetUp() override {
        World::get().reset();
        openMemoryStore();
        Debug::clear();
        setScenesDir(std::string(O17_SOURCE_DIR) + "/scenes");
    }
    void TearDown() override { World::get().reset(); }

    void load(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(World::get().loadSceneNow(scene, error)) << error;
    }
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) World::get().frame(1.0f / 60.0f);
    }
    static std::vector<std::string> errors() {
        std::vector<std::string> out;
        for (const std::string& line : Debug::lines())
            if (line.rfind("error:", 0) == 0) out.push_back(line);
        return out;
    }
};

TEST_F(ShippedScenes, EveryFrontEndSceneLoadsAndRunsCleanly) {
    std::string error;
    std::vector<std::string> scenes = buildSceneList(error);
    ASSERT_FALSE(scenes.empty()) << error;
    for (const std::string& scene : scenes) {
        if (scene == "GamePlay") continue;  // the levels below
        SCOPED_TRACE(scene);
        load(scene);
        run(0.5f);
        EXPECT_EQ(errors(), std::vector<std::string>{});
        Debug::clear();
    }
}

TEST_F(ShippedScenes, EveryLevelOfTheGameSceneRunsCleanly) {
    for (int level = 1; level <= 17; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        Store::deleteAll();
        Store::setInt("level", level);
        load("GamePlay");
        run(3.0f);
        EXPECT_EQ(errors(), std::vector<std::string>{});
        Debug::clear();
    }
}

}  // namespace
}  // namespace o17
