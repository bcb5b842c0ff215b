// SPDX-License-Identifier: MIT
// Muzzle flashes and blasts live for their time in game time, freeze with it, and belong to the
// scene they were made in.
#include "engine/render/effects.h"
#include "engine/scene/scene_loader.h"
#include "platform/time.h"
#include "tests/window/window_test_support.h"

namespace o17::test {
namespace {

class EffectsTest : public WindowUiTest {
protected:
    void SetUp() override {
        WindowUiTest::SetUp();
        Effects::clear();
    }
    void TearDown() override {
        WindowUiTest::TearDown();
        installSceneLoader();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) World::get().frame(1.0f / 60.0f);
    }
};

TEST_F(EffectsTest, AFlashIsGoneAfterItsTimeAndABlastLastsLonger) {
    Effects::muzzleFlash({0, 1, 0}, {0, 0, 1});
    Effects::explosion({5, 0, 5}, 3.0f);
    EXPECT_EQ(Effects::activeCount(), 2);
    frames(6);  // 0.1 s
    EXPECT_EQ(Effects::activeCount(), 1);
    frames(60);
    EXPECT_EQ(Effects::activeCount(), 0);
}

TEST_F(EffectsTest, EffectsFreezeWithGameTime) {
    Effects::muzzleFlash({0, 1, 0}, {0, 0, 1});
    Time::setTimeScale(0.0f);
    frames(60);
    EXPECT_EQ(Effects::activeCount(), 1);
    Time::setTimeScale(1.0f);
    frames(6);
    EXPECT_EQ(Effects::activeCount(), 0);
}

TEST_F(EffectsTest, ASceneLoadDropsTheOldScenesEffects) {
    World::get().setSceneSource([](const std::string&, BuiltScene&, std::string&) { return true; });
    frames(1);
    Effects::explosion({0, 0, 0});
    std::string error;
    frames(1);
    ASSERT_TRUE(World::get().loadSceneNow("Next", error));
    EXPECT_EQ(Effects::activeCount(), 0);
    Effects::explosion({0, 0, 0});
    EXPECT_EQ(Effects::activeCount(), 1);
}

TEST_F(EffectsTest, ARunawayGunCannotPileUpEffectsWithoutEnd) {
    for (int i = 0; i < 10000; ++i) Effects::muzzleFlash({0, 0, 0}, {0, 0, 1});
    EXPECT_LE(Effects::activeCount(), 256);
    EXPECT_GT(Effects::activeCount(), 0);
}

}  // namespace
}  // namespace o17::test
