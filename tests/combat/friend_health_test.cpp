// SPDX-License-Identifier: MIT
// The friend the chasing gunmen shoot at, on hand-built scenes: its label, its removal half a second
// after its health runs out, and the level it loses for the medic.
#include "combat/friend_health.h"

#include "flow/game_manager.h"
#include "platform/ui.h"
#include "tests/flow/game_scene_fixture.h"

namespace o17 {
namespace {

class FriendHealth : public test::GameSceneTest {};

TEST_F(FriendHealth, AFriendWhoseHealthRunsOutIsRemovedHalfASecondLaterWithOneLinePerFrame) {
    // No game manager here, so game time keeps running after the death.
    GameObject* medic = createObject("Medic");
    auto* friendly = medic->addComponent<friendHealth>();
    auto* label = createObject("MedicHealth")->addComponent<Text>();
    friendly->friendhealth = label;
    frames(1);
    EXPECT_EQ(friendHealth::instance.get(), friendly);
    EXPECT_EQ(label->text, "100");

    friendly->health -= 0.3f;
    frames(1);
    EXPECT_EQ(label->text, "99.7");

    friendly->health = 0.0f;
    frames(1);
    EXPECT_EQ(logCount("Firend Die"), 1);
    EXPECT_EQ(label->text, "0");
    Handle<GameObject> alive = medic;
    frames(27);  // 28 frames, 0.467 s after the death
    EXPECT_TRUE(alive);
    EXPECT_EQ(logCount("Firend Die"), 28);
    frames(3);
    EXPECT_FALSE(alive);
    EXPECT_FALSE(friendHealth::instance);
}

TEST_F(FriendHealth, AFriendWhoseHealthRunsOutLosesTheLevelForTheMedic) {
    auto* manager = make<GameManager>("GameManager");
    auto* friendly = make<friendHealth>("Medic");
    frames(1);
    friendly->health = 0.0f;
    frames(1);
    EXPECT_TRUE(manager->isOver);
    EXPECT_EQ(manager->failureReason(), "The medic is dead");
}

}  // namespace
}  // namespace o17
