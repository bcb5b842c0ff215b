// SPDX-License-Identifier: MIT
// The player: the use action reaches what the view points at (or its character), root removal.
#include "tests/fps/fps_test_support.h"

namespace o17::test {
namespace {

/// Counts the player's use action.
class UseProbe : public Behaviour {
public:
    int used = 0;
    void OnPlayerUse() { ++used; }
    static void bind(TypeBuilder<UseProbe>& t) { t.op(kPlayerUseMessage, &UseProbe::OnPlayerUse); }
};

class FpsPlayerTest : public FpsTest {
protected:
    void SetUp() override {
        // SetUp runs before each test, so the lookup keeps a later test in the same process from
        // adding the type a second time.
        if (!Registry::get().find("FpsUseProbe")) Registry::get().add<UseProbe>("FpsUseProbe");
        FpsTest::SetUp();
    }
};

TEST_F(FpsPlayerTest, TheUseActionReachesTheCharacterOfTheBodyPartInView) {
    PlayerRig rig = player();
    GameObject* npc = createObject("Friend");
    UseProbe* probe = npc->addComponent<UseProbe>();
    // The collider sits on the child and the probe on its parent, so a use counts only if it is
    // passed up from the body part to the character.
    GameObject* body = createObject("Body");
    body->transform().setParent(&npc->transform());
    // The box is 0.5 m deep, so its near face is 1.25 m ahead here and 3.75 m ahead after the move
    // below. The use range has to end between the two.
    body->transform().setPosition({0, 1.6f, 1.5f});
    body->addComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    frames(2);
    Input::tap("Use");
    frames(2);
    EXPECT_EQ(probe->used, 1);
    // Out of reach: nothing.
    body->transform().setPosition({0, 1.6f, 4.0f});
    Input::tap("Use");
    frames(2);
    EXPECT_EQ(probe->used, 1);
}

TEST_F(FpsPlayerTest, TheHudsUseButtonShowsOnlyWhileSomethingToUseIsInReach) {
    PlayerRig rig = player();
    GameObject* button = createObject("Use");
    auto* hud = createObject("Hud")->addComponent<PlayerHud>();
    hud->playerObj = rig.fps->gameObject();
    hud->useButton = button;
    GameObject* crate = createObject("Crate");
    // Here the probe is on the same object as the collider, so no parent is involved.
    crate->addComponent<UseProbe>();
    crate->transform().setPosition({0, 1.6f, 1.5f});
    crate->addComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    frames(2);
    EXPECT_TRUE(button->activeSelf());
    crate->transform().setPosition({0, 1.6f, 4.0f});  // beyond the use range
    frames(2);
    EXPECT_FALSE(button->activeSelf());
}

TEST_F(FpsPlayerTest, RootRemovalTakesThePlayerOutOfItsPrefabRoot) {
    GameObject* root = World::get().create("PlayerPrefab", false);
    root->transform().setPosition({5, 0, 0});
    GameObject* p = World::get().create("Player", false);
    World::get().setParent(*p, root);
    // The local offset of 1 under a root at x = 5 puts the player at x = 6 in the world. Finding 6
    // after the removal shows that detaching keeps the world position, not the local one.
    p->transform().setLocalPosition({1, 0, 0});
    p->addComponent<FpsPlayer>();
    // No frames are run in this test, so the player has to be detached by the time this call
    // returns.
    World::get().enterScene(*root);
    EXPECT_EQ(p->parent(), nullptr);
    EXPECT_NEAR(p->transform().position().x, 6.0f, 1e-4f);
}

}  // namespace
}  // namespace o17::test
