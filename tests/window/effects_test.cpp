// SPDX-License-Identifier: MIT
// Muzzle flashes and blasts live for their time in game time, freeze with it, and belong to the
// scene they were made in.
#include "engine/render/effect_shapes.h"
#include "engine/render/effects.h"
#include "platform/random.h"
#include "engine/scene/scene_loader.h"
#include "platform/time.h"
#include "tests/window/window_test_support.h"

namespace o17::test {
namespace {

// Effects are reached through static calls and outlive a test, so each test starts by clearing
// them, then spawns some, steps the world and counts what is left.
class EffectsTest : public WindowUiTest {
protected:
    void SetUp() override {
        WindowUiTest::SetUp();
        Effects::clear();
    }
    // One test replaces the World's scene source with a stub; installing the loader again after
    // every test keeps that stub from reaching later ones.
    void TearDown() override {
        WindowUiTest::TearDown();
        installSceneLoader();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) World::get().frame(1.0f / 60.0f);
    }
};

// The waits add up: the flash is gone by 0.1 s, the blast by 1.1 s and the smoke by 4.1 s.
TEST_F(EffectsTest, AFlashIsGoneAfterItsTimeABlastLastsLongerAndItsSmokeLongerStill) {
    Effects::muzzleFlash({0, 1, 0}, {0, 0, 1});
    Effects::explosion({5, 0, 5}, 3.0f);
    EXPECT_EQ(Effects::activeCount(), 3);  // the flash, the blast, its smoke
    frames(6);                             // 0.1 s
    EXPECT_EQ(Effects::activeCount(), 2);
    frames(60);
    EXPECT_EQ(Effects::activeCount(), 1);
    frames(180);
    EXPECT_EQ(Effects::activeCount(), 0);
}

// Seeding with 17 twice must give the same first value. A single draw in between would shift the
// sequence, so building shapes and asking for the shake are exercised over 30 frames too.
TEST_F(EffectsTest, ShowingEffectsDrawsNothingFromTheGamesRandomGenerator) {
    Random::seed(17);
    float expected = Random::value();
    Random::seed(17);
    Effects::muzzleFlash({0, 1, 0}, {0, 0, 1});
    Effects::tracer({0, 1, 0}, {0, 1, 30});
    for (Effects::Surface s : {Effects::Surface::Hard, Effects::Surface::Flesh, Effects::Surface::Metal,
                               Effects::Surface::Wood, Effects::Surface::Earth})
        Effects::impact({0, 0, 5}, {0, 1, 0}, s);
    Effects::explosion({5, 0, 5}, 3.0f);
    Effects::scorch({5, 0, 5}, {0, 1, 0}, 1.0f);
    Effects::shell({0, 1, 0}, {1, 0, 0});
    effects::Shapes shapes;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        effects::shapesAt(Time::time(), shapes);
        Effects::shakeAt({0, 1, 0});
    }
    EXPECT_FLOAT_EQ(Random::value(), expected) << "an effect took a number from the game's generator";
}

TEST_F(EffectsTest, AScorchLiesOnTheGroundItWasPutOn) {
    frames(1);
    Effects::scorch({3, 2, 4}, {0, 1, 0}, 1.5f);
    effects::Shapes shapes;
    effects::shapesAt(Time::time(), shapes);
    ASSERT_EQ(shapes.solid.size(), 1u);
    // Column 3 of the model matrix holds the translation, so this is the mark's place in the
    // world.
    Vec3 at(shapes.solid[0].model[3]);
    EXPECT_NEAR(at.x, 3.0f, 1e-4f);
    EXPECT_NEAR(at.z, 4.0f, 1e-4f);
    EXPECT_GT(at.y, 2.0f) << "under the ground it was put on";
    EXPECT_LT(at.y, 2.1f) << "floating above the ground";
}

TEST_F(EffectsTest, EffectsFreezeWithGameTime) {
    Effects::muzzleFlash({0, 1, 0}, {0, 0, 1});
    // Sixty frames would far outlast a flash, which is gone after six at normal speed.
    Time::setTimeScale(0.0f);
    frames(60);
    EXPECT_EQ(Effects::activeCount(), 1);
    Time::setTimeScale(1.0f);
    frames(6);
    EXPECT_EQ(Effects::activeCount(), 0);
}

TEST_F(EffectsTest, ASceneLoadDropsTheOldScenesEffects) {
    // The stub reports success and leaves the built scene empty, so the load needs no scene file.
    World::get().setSceneSource([](const std::string&, BuiltScene&, std::string&) { return true; });
    frames(1);
    Effects::explosion({0, 0, 0});
    std::string error;
    frames(1);
    ASSERT_TRUE(World::get().loadSceneNow("Next", error));
    EXPECT_EQ(Effects::activeCount(), 0);
    Effects::explosion({0, 0, 0});
    EXPECT_EQ(Effects::activeCount(), 2);  // the blast and its smoke
}

TEST_F(EffectsTest, ARunawayGunCannotPileUpEffectsWithoutEnd) {
    // No frame runs between the flashes, so none can expire and only a cap can hold the count
    // down.
    for (int i = 0; i < 10000; ++i) Effects::muzzleFlash({0, 0, 0}, {0, 0, 1});
    EXPECT_LE(Effects::activeCount(), 256);
    EXPECT_GT(Effects::activeCount(), 0);
}

}  // namespace
}  // namespace o17::test
