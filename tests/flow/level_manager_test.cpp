// SPDX-License-Identifier: MIT
// The level set-up on hand-built scenes: where the player is put, and scenes that left things out.
#include "flow/level_manager.h"

#include "common/stored_keys.h"
#include "platform/fps_weapons.h"
#include "tests/flow/game_scene_fixture.h"

#include <vector>

namespace o17 {
namespace {

// Runs the level set-up and checks where the player ends up, which level root is active and what
// is logged. The level number goes into the store first, then the manager is wired, through build
// or by hand, and its fields are adjusted before the first frame, because that is when the set-up
// acts on them. Levels count from 1 and the two lists from 0, so level n uses entry n - 1 of both.
class LevelSetUp : public test::GameSceneTest {
protected:
    /// A level manager with `count` level roots and spawn points, the player standing at the origin.
    LevelManager* build(int count) {
        player = createObject("Player1");
        auto* setup = make<LevelManager>("LevelManager");
        setup->Player1 = player;
        for (int i = 0; i < count; ++i) {
            GameObject* root = createObject("Level" + std::to_string(i + 1));
            // Roots start inactive, so one found active later was switched on by the set-up.
            root->setActive(false);
            GameObject* spawn = createObject("Spawn" + std::to_string(i + 1));
            // Each spawn point gets its own place and yaw, so a wrong index shows. Entry 2, for
            // level 3, lies at x = 2, z = 12 with a yaw of 60 degrees.
            spawn->transform().setPosition({static_cast<float>(i), 0, 10.0f + static_cast<float>(i)});
            spawn->transform().setEulerAngles({0, 30.0f * static_cast<float>(i), 0});
            setup->Levels.push_back(root);
            setup->playerSpawns.push_back(spawn);
        }
        return setup;
    }
    GameObject* player = nullptr;
};

TEST_F(LevelSetUp, RespawnPutsThePlayerAtTheSpawnPointOfTheLevelWithItsRotation) {
    Store::setInt(keys::kLevel, 3);
    LevelManager* setup = build(17);
    setup->respawnPlayer = true;
    frames(1);
    // The fixture fills only Player1; Player has to be set by the manager itself.
    EXPECT_EQ(setup->Player.get(), player);
    Vec3 at = player->transform().position();
    EXPECT_NEAR(at.x, 2.0f, 1e-4f);
    EXPECT_NEAR(at.z, 12.0f, 1e-4f);
    EXPECT_NEAR(player->transform().eulerAngles().y, 60.0f, 1e-3f);
    EXPECT_TRUE(setup->Levels[2]->activeSelf());
    // Level 2's root is the neighbour that an index off by one would switch on.
    EXPECT_FALSE(setup->Levels[1]->activeSelf());
}

TEST_F(LevelSetUp, WithoutRespawnThePlayerStaysWhereTheScenePutIt) {
    Store::setInt(keys::kLevel, 3);
    LevelManager* setup = build(17);
    setup->respawnPlayer = false;
    // Away from the origin and from all the spawn points, which have z of 10 or more, so any move
    // by the set-up would show.
    player->transform().setPosition({5, 1, -7});
    frames(1);
    Vec3 at = player->transform().position();
    EXPECT_NEAR(at.x, 5.0f, 1e-4f);
    EXPECT_NEAR(at.y, 1.0f, 1e-4f);
    EXPECT_NEAR(at.z, -7.0f, 1e-4f);
}

TEST_F(LevelSetUp, ASceneThatSetNothingStillSetsUpEveryMode) {
    for (int level : {1, 9, 17}) {
        World::get().reset();
        Debug::clear();
        Store::setInt(keys::kLevel, level);
        auto* setup = make<LevelManager>("LevelManager");
        setup->respawnPlayer = true;
        frames(2);
        EXPECT_EQ(setup->curLevel, level);
        EXPECT_EQ(LevelManager::instance.get(), setup);
        // Of the three levels tried, 17 alone is expected to be survival.
        EXPECT_EQ(setup->ISSurvival, level == 17);
        // Two frames have run, so a count of 1 also shows that the set-up does not repeat on each
        // frame.
        EXPECT_EQ(logCount("level " + std::to_string(level)), 1) << level;
        EXPECT_TRUE(loggedContaining("Levels has 0 entries, none for level " + std::to_string(level))) << level;
    }
}

TEST_F(LevelSetUp, AListShorterThanTheLevelIsReportedAndNothingPastItIsTouched) {
    Store::setInt(keys::kLevel, 12);
    // Level 12 needs entry 11, while five entries end at index 4. Both lists are too short, and
    // each gets its own report.
    LevelManager* setup = build(5);
    setup->respawnPlayer = true;
    player->transform().setPosition({1, 2, 3});
    frames(1);
    EXPECT_EQ(setup->curLevel, 12);
    // No root may be switched on as a substitute, neither the first nor the last.
    for (const ObjectRef& root : setup->Levels) EXPECT_FALSE(root->activeSelf());
    EXPECT_NEAR(player->transform().position().z, 3.0f, 1e-4f);
    EXPECT_TRUE(loggedContaining("LevelManager on LevelManager: Levels has 5 entries, none for level 12"));
    EXPECT_TRUE(loggedContaining("LevelManager on LevelManager: playerSpawns has 5 entries, none for level 12"));
    EXPECT_EQ(logCount("level 12"), 1);
}

TEST_F(LevelSetUp, SniperLevelsArmTheRifleAndSkipWeaponObjectsWithoutAWeaponComponent) {
    Store::setInt(keys::kLevel, 10);
    LevelManager* setup = build(17);
    GameObject* carrier = createObject("Sniper1");
    auto* weapons = carrier->addComponent<Weapons>();
    // Any start value other than 7 would do; the check at the end then proves that the set-up
    // changed it.
    weapons->firstWeaponNumber = 4;
    GameObject* sniper = createObject("Sniper");
    auto* rifle = sniper->addComponent<WeaponComponent>();
    GameObject* akm = createObject("AKM");
    auto* akmWeapon = akm->addComponent<WeaponComponent>();
    // Owned beforehand, so that the set-up has to take it away; the rifle goes the other way and
    // is armed by the set-up.
    akmWeapon->owned = true;
    setup->Sniper1 = carrier;
    setup->Sniper = sniper;
    setup->AKM = akm;
    setup->m4 = createObject("m4");  // carries no weapon component
    frames(1);
    EXPECT_TRUE(rifle->owned);
    EXPECT_FALSE(akmWeapon->owned);
    EXPECT_EQ(weapons->firstWeaponNumber, 7);
}

}  // namespace
}  // namespace o17
