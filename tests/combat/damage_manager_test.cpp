// SPDX-License-Identifier: MIT
// Sniper targets: hits through the body-part receivers, the kill at 0, the posed dead body, the
// removal of the target, the pay-out, the distance board and the level's completion.
#include "combat/body_part_hit.h"
#include "combat/damage_target.h"
#include "combat/hit_normal.h"
#include "combat/score_keeper.h"
#include "combat/score_manager.h"
#include "common/stored_keys.h"
#include "flow/game_manager.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/bullet_camera.h"
#include "platform/store.h"
#include "tests/combat/combat_test_support.h"

namespace o17 {
namespace {

// Each test starts from a running scene with 1000 stored coins and one living target. Hits are
// handed straight to the receivers through `strike`, so no ray or flying bullet is involved and
// the damage, the part and the distance are exact.
class SniperTargetTest : public test::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        // Stored before the scene loads, because the target's start reads the coins and puts them
        // on the label.
        Store::setInt(keys::kScore, 1000);
        loadFixture("sniper_target");
        frames(1);  // everything has started
        target = object("/Target")->getComponent<DamageManager>();
        body = object("/Target/spine")->getComponent<Hit_Body>();
        head = object("/Target/spine/head")->getComponent<Hit_Head>();
        // Created outside the scene and never entered into it: it only carries the damage and the
        // shot's origin.
        GameObject* b = World::get().create("Bullet", false);
        b->transform().setRotation(math::lookRotation({0, 0, 1}));
        bullet = b->addComponent<SniperBullet>();
        bullet->shotOrigin = {0, 1.6f, 0};
    }

    /// A bullet of `damage` striking `part` at the part's position.
    void strike(HitReceiver& part, int damage) {
        bullet->damage = damage;
        RaycastHit hit;
        // The part's own position, so the distance that the target records equals `shotDistance`
        // for the same part.
        hit.point = part.transform().position();
        hit.normal = {0, 0, -1};
        part.onHit(hit, *bullet);
    }
    float shotDistance(const HitReceiver& part) const {
        return math::distance(bullet->shotOrigin, part.transform().position());
    }
    // Finds the dead body as the first living root with an Animation, which relies on the living
    // target not having one on its root. Returns null when no body was spawned.
    static GameObject* deadBody() {
        for (GameObject* root : sceneRoots())
            if (root->alive() && root->getComponent<Animation>()) return root;
        return nullptr;
    }
    // Also false when there is no GameManager.
    static bool levelCompleted() { return GameManager::instance && GameManager::instance->isCompleted; }

    DamageManager* target = nullptr;
    Hit_Body* body = nullptr;
    Hit_Head* head = nullptr;
    SniperBullet* bullet = nullptr;
};

TEST_F(SniperTargetTest, ReceiversFindTheTargetOnTheirRootAndRegisterItAsInstance) {
    EXPECT_EQ(body->damageManage.get(), target);
    EXPECT_EQ(head->damageManage.get(), target);
    EXPECT_EQ(DamageManager::instance.get(), target);
    // The suffix is the index of the dead body that a kill through this part leaves: 0 takes the
    // body template, 2 the head template.
    EXPECT_EQ(body->Suffix, 0);
    EXPECT_FLOAT_EQ(body->DamageMult, 1.0f);
    EXPECT_EQ(head->Suffix, 2);
    EXPECT_FLOAT_EQ(head->DamageMult, 3.0f);
    // Start shows one target on the total labels and the stored coins.
    EXPECT_EQ(object("/Hud/Total")->getComponent<Text>()->text, "1");
    EXPECT_EQ(object("/Hud/TotalOnPause")->getComponent<Text>()->text, "1");
    EXPECT_EQ(object("/Hud/Coins")->getComponent<Text>()->text, "1000");
}

// The product is cut to a whole number, not rounded: 7 * 2.5 = 17.5 deals 17, and 1 * 0.5 deals 0.
// Even a hit that deals 0 is logged and records its suffix and distance.
TEST_F(SniperTargetTest, HitsDealTheBulletDamageTimesTheMultiplierTruncated) {
    struct Case {
        const char* what;
        bool toHead;
        float mult;
        int bulletDamage;
        int dealt;
    };
    const Case cases[] = {
        {"body", false, 1.0f, 35, 35},
        {"head", true, 3.0f, 20, 60},
        {"fraction truncated", false, 2.5f, 7, 17},
        {"below one", true, 0.5f, 1, 0},
    };
    for (const Case& c : cases) {
        // Restored for each row, so the losses do not add up to a kill.
        target->hp = 100;
        BodyPartHit& part = c.toHead ? static_cast<BodyPartHit&>(*head) : *body;
        part.DamageMult = c.mult;
        strike(part, c.bulletDamage);
        EXPECT_EQ(target->hp, 100 - c.dealt) << c.what;
        EXPECT_EQ(target->suffix1, part.Suffix) << c.what;
        EXPECT_NEAR(target->distancedamage, shotDistance(part), 1e-4f) << c.what;
    }
    EXPECT_EQ(logCount("Damage 2"), 4);
    EXPECT_FALSE(levelCompleted());
}

TEST_F(SniperTargetTest, AHeadKillLeavesTheHeadBodyInThePoseOfTheLivingModel) {
    // The living model mid-animation: the spine leans, the head turns.
    object("/Target/spine")->transform().setLocalEulerAngles({20, 0, 5});
    object("/Target/spine/head")->transform().setLocalEulerAngles({0, 30, 0});
    // 35 * 3 = 105, so the hit points land on 0 without going below it.
    target->hp = 105;
    strike(*head, 35);  // 105 dealt: exactly 0 kills

    EXPECT_EQ(target->hp, 0);
    GameObject* dead = deadBody();
    ASSERT_NE(dead, nullptr);
    EXPECT_EQ(dead->transform().find("rifle"), nullptr);  // the head template, not the body one
    for (const char* part : {"spine", "spine/head"}) {
        // The killed target is only deactivated at this point, so its transforms can still be read
        // and compared with the dead body's.
        Transform* living = target->transform().find(part);
        Transform* posed = dead->transform().find(part);
        ASSERT_NE(posed, nullptr) << part;
        EXPECT_NEAR(math::distance(posed->position(), living->position()), 0.0f, 1e-4f) << part;
        EXPECT_NEAR(math::angle(posed->rotation(), living->rotation()), 0.0f, 0.05f) << part;
    }
    EXPECT_TRUE(dead->getComponent<Animation>()->isPlaying("knock down"));
    EXPECT_FALSE(target->gameObject()->activeSelf());
    // "suffix" comes from the kill by a hit and "Ho Gaya1" from the frame check's kill; only the
    // first may have run.
    EXPECT_TRUE(logCount("suffix") == 1 && logCount("Ho Gaya1") == 0);
    // Labels of a kill by a hit: only the total; the killed labels are not the hit's business.
    EXPECT_EQ(object("/Hud/Killed")->getComponent<Text>()->text, "");
    // The distance board got five times the base points, multiplied by its distance factors.
    auto* board = findObjectOfType<ScoreManager>();
    int f1 = ScoreManager::distanceFactor(shotDistance(*head));
    // A head kill is worth 5 * 10 = 50 base points and a body kill 10. The factor comes from the
    // same function that the board uses, so the fixture can be moved without changing this number.
    EXPECT_EQ(board->Score, 50 * f1);
    EXPECT_TRUE(levelCompleted());
}

TEST_F(SniperTargetTest, ABodyKillUsesTheBodyTemplateAndTheBasePoints) {
    object("/Target/spine")->transform().setLocalEulerAngles({-15, 10, 0});
    // Less than the 35 dealt, so this kill overshoots where the head test lands exactly on 0.
    target->hp = 30;
    strike(*body, 35);
    GameObject* dead = deadBody();
    ASSERT_NE(dead, nullptr);
    Transform* rifle = dead->transform().find("rifle");
    ASSERT_NE(rifle, nullptr);  // the body template; the rifle has no namesake and keeps its pose
    EXPECT_NEAR(math::distance(rifle->localPosition, {0.3f, 1, 0.2f}), 0.0f, 1e-4f);
    EXPECT_NEAR(math::angle(dead->transform().find("spine")->rotation(), target->transform().find("spine")->rotation()),
                0.0f, 0.05f);
    EXPECT_EQ(findObjectOfType<ScoreManager>()->Score, 10 * ScoreManager::distanceFactor(shotDistance(*body)));
}

TEST_F(SniperTargetTest, TheTargetGoesAfterOneSecondAndTheDeadBodyAfterFive) {
    destroy(object("/GameManager"));  // its level-complete panel would stop game time after 0.5 s
    frames(1);
    target->hp = 10;
    strike(*body, 35);
    // These references turn false once the object is destroyed, which a plain pointer could not
    // show.
    ObjectRef living = target->gameObject();
    ObjectRef dead = deadBody();
    // The checks fall at 0.9, 1.1, 4.9 and 5.1 s after the kill, 0.1 s on either side of each
    // removal.
    gameSeconds(0.9f);
    EXPECT_TRUE(living && dead);
    gameSeconds(0.2f);
    EXPECT_FALSE(living);
    EXPECT_TRUE(dead);
    gameSeconds(3.8f);
    EXPECT_TRUE(dead);
    gameSeconds(0.2f);
    EXPECT_FALSE(dead);
    // Deactivated at once, so the frame check never found the kill a second time.
    EXPECT_EQ(logCount("Ho Gaya1"), 0);
}

TEST_F(SniperTargetTest, AKillPaysOneCoinAwardAndOneDiamond) {
    Store::setInt(keys::kDiamond, 4);
    target->hp = 10;
    strike(*head, 35);
    // The award varies from kill to kill, so it is read back from the store and the other values
    // are checked against it.
    int coins = Store::getInt(keys::kScore) - 1000;
    EXPECT_GE(coins, 100);
    EXPECT_LE(coins, 199);
    EXPECT_EQ(target->score, 1000 + coins);
    EXPECT_EQ(target->currentscore, 0);
    EXPECT_EQ(object("/Hud/Coins")->getComponent<Text>()->text, std::to_string(1000 + coins));
    EXPECT_EQ(Store::getInt(keys::kDiamond), 5);
    // Exactly one reward marker is up, and it is the one the target remembers.
    int shown = 0;
    // The first marker adds 1 and the second 11, so the sum tells the states apart: 0 for none, 1
    // or 11 for one alone, 12 for both.
    for (int i = 0; i < 2; ++i)
        if (target->scoreobjects[static_cast<size_t>(i)]->activeSelf()) shown += 1 + i * 10;
    EXPECT_EQ(shown, target->curentindex == 0 ? 1 : 11);
}

TEST_F(SniperTargetTest, ADeadTargetOnlyLogsFurtherHitsAndRecordsTheirSuffix) {
    // Set directly and with no frame run afterwards, so the frame check does not turn this into a
    // kill.
    target->hp = 0;
    target->distancedamage = 12.0f;
    Debug::clear();
    target->ApplyDamage(50, {0, 0, 0}, 99.0f, 7);
    EXPECT_EQ(Debug::lines(), (std::vector<std::string>{"Damage 2", "Ho Gaya"}));
    // The suffix is stored even for a dead target, while the distance of 99 is dropped and the old
    // 12 stays.
    EXPECT_EQ(target->suffix1, 7);
    EXPECT_EQ(target->hp, 0);
    EXPECT_FLOAT_EQ(target->distancedamage, 12.0f);
    // The three-argument form changes nothing on a dead target either.
    target->ApplyDamage(50, {0, 0, 0}, 99.0f);
    EXPECT_EQ(target->hp, 0);
    EXPECT_FLOAT_EQ(target->distancedamage, 12.0f);
}

// This form only lowers the hit points and remembers the distance. The body, the pay-out, the
// killed labels and the completion come from the next frame, which finds the hit points at 0.
TEST_F(SniperTargetTest, TheThreeArgumentDamageLeavesTheKillToTheFrameCheck) {
    target->ApplyDamage(100, {0, 0, 0}, 600.0f);
    EXPECT_EQ(logCount("Damage 1"), 1);
    EXPECT_EQ(target->hp, 0);
    EXPECT_TRUE(target->gameObject()->activeSelf());
    EXPECT_EQ(deadBody(), nullptr);

    frames(1);
    // Killed with the last suffix (0: the body template) and the last distance.
    EXPECT_EQ(logCount("Ho Gaya1"), 1);
    GameObject* dead = deadBody();
    ASSERT_NE(dead, nullptr);
    EXPECT_NE(dead->transform().find("rifle"), nullptr);
    // The remembered 600 gives the factors 61 and 2, so the 10 base points become 1220.
    EXPECT_EQ(findObjectOfType<ScoreManager>()->Score, 10 * 61 * 2);
    EXPECT_EQ(object("/Hud/Killed")->getComponent<Text>()->text, "1");
    EXPECT_EQ(object("/Hud/KilledOnPause")->getComponent<Text>()->text, "1");
    EXPECT_GT(Store::getInt(keys::kScore), 1000);
    // Further frames must not find the same kill again, or it would pay and complete the level
    // twice.
    frames(5);
    EXPECT_EQ(logCount("Ho Gaya1"), 1);
    EXPECT_EQ(logCount("Level Complete Fun"), 1);
}

TEST_F(SniperTargetTest, AKillWithoutADeadBodyForItsPartStillPaysAndCompletesOnce) {
    struct Case {
        const char* what;
        int suffix;
        bool emptyList;
    };
    // The suffix is not checked by the caller, so the kill has to cope with an index that holds
    // null, lies beyond either end, or points into an empty list. In each case only the dead body
    // is left out.
    for (const Case& c : {Case{"null entry", 1, false}, Case{"past the end", 5, false}, Case{"negative", -1, false},
                          Case{"empty list", 0, true}}) {
        SetUp();
        if (c.emptyList) target->deadbody.clear();
        target->hp = 10;
        target->ApplyDamage(35, {0, 0, 0}, 0.0f, c.suffix);
        // Taken right after the kill; a later difference would mean that the frame check killed
        // the target again before it was removed.
        int paid = Store::getInt(keys::kScore);
        EXPECT_EQ(deadBody(), nullptr) << c.what;
        EXPECT_FALSE(target->gameObject()->activeSelf()) << c.what;
        ObjectRef gone = target->gameObject();
        // Game time stops after about 0.5 s of this, so the scale is set back and another second
        // is run to get past the removal at 1 s.
        gameSeconds(0.6f);
        Time::setTimeScale(1.0f);  // past the level-complete panel, which stops game time
        gameSeconds(1.0f);
        EXPECT_FALSE(gone) << c.what;
        EXPECT_EQ(Store::getInt(keys::kScore), paid) << c.what;  // no second pay-out
        EXPECT_EQ(Store::getInt(keys::kDiamond), 1) << c.what;
        EXPECT_EQ(logCount("Ho Gaya1"), 0) << c.what;
        EXPECT_EQ(logCount("Level Complete Fun"), 1) << c.what;
        // A distance of 0 gives a factor of 1, which leaves the 10 base points.
        EXPECT_EQ(findObjectOfType<ScoreManager>()->Score, 10) << c.what;  // distance score still given
        TearDown();
    }
}

TEST_F(SniperTargetTest, AReceiverWithoutATargetStillSoundsAndDealsNothing) {
    auto* arm = object("/Target/arm_l")->getComponent<Hit_Normal>();
    strike(*arm, 35);
    EXPECT_EQ(target->hp, 100);
    // Stands for a body part whose root has no target: the hit must end after its sound, without
    // reaching ApplyDamage, which would log "Damage 2".
    body->damageManage = nullptr;
    strike(*body, 35);
    EXPECT_EQ(target->hp, 100);
    EXPECT_EQ(logCount("Damage 2"), 0);
    // Summed over the roots of that name, so the count holds whether the two hits share one audio
    // object or have one each.
    int sounds = 0;
    for (GameObject* root : sceneRoots())
        if (root->alive() && root->name == "Hit Audio") sounds += root->getComponent<AudioSource>()->oneShotCount();
    EXPECT_EQ(sounds, 2);
}

TEST_F(SniperTargetTest, WithoutABoardTheKillSkipsOnlyTheDistanceScore) {
    // Only the board is out of play; the dead body, the coins and the level's completion must not
    // depend on it.
    object("/Board")->setActive(false);
    target->hp = 10;
    strike(*head, 35);
    EXPECT_NE(deadBody(), nullptr);
    EXPECT_GT(Store::getInt(keys::kScore), 1000);
    EXPECT_TRUE(levelCompleted());
}

TEST_F(SniperTargetTest, TheTwinKilledThroughItsFrameCheckPaysNothing) {
    // Swap the target for the twin, as a level with a DamageManager1 target has it.
    GameObject* twinObject = target->gameObject();
    auto* twin = twinObject->addComponent<DamageManager1>();
    twin->deadbody = target->deadbody;
    twin->KilEnemyShows = target->KilEnemyShows;
    twin->scoreobjects = target->scoreobjects;
    destroy(target);
    // Lets the old target go and the twin start, so that the twin is the registered instance
    // before it is killed.
    frames(1);
    ASSERT_EQ(DamageManager1::instance.get(), twin);

    twin->hp = 0;  // as the weapon hit rule leaves it
    frames(1);
    EXPECT_EQ(logCount("Ho Gaya1"), 1);
    // This is where the twin differs: a DamageManager killed by its frame check pays coins and
    // shows the killed labels, see the three-argument test above.
    EXPECT_EQ(Store::getInt(keys::kScore), 1000);
    EXPECT_FALSE(Store::hasKey(keys::kDiamond));
    EXPECT_EQ(object("/Hud/Killed")->getComponent<Text>()->text, "");
    // No hit has given the twin a distance, so the score stays at the 10 base points.
    EXPECT_EQ(findObjectOfType<ScoreManager>()->Score, 10);
    EXPECT_TRUE(levelCompleted());
}

// The reverse of the frame check's kill. A hit on the twin fills the killed label, which a hit on
// a DamageManager leaves empty. The dead bodies and reward markers are not handed over, so the
// pay-out has to work without them.
TEST_F(SniperTargetTest, TheTwinKilledByAHitShowsTheKilledLabelsAndPays) {
    auto* twin = target->gameObject()->addComponent<DamageManager1>();
    twin->KilEnemyShows = target->KilEnemyShows;
    twin->totalenemy = target->totalenemy;
    twin->hp = 10;
    twin->ApplyDamage(10, {0, 0, 0}, 0.0f, 0);
    EXPECT_EQ(object("/Hud/Killed")->getComponent<Text>()->text, "1");
    EXPECT_GT(Store::getInt(keys::kScore), 1000);
    EXPECT_EQ(Store::getInt(keys::kDiamond), 1);
}

// Called by name, the number of arguments picks the form: three log "Damage 1" and leave the
// suffix alone, four log "Damage 2" and store it. The hit points go from 100 to 70 to 40.
TEST_F(SniperTargetTest, BothApplyDamageFormsAreOneOperationByArgumentCount) {
    EXPECT_TRUE(target->call("ApplyDamage", {Value(30), Value(Vec3(0, 0, 0)), Value(5.0f)}));
    EXPECT_EQ(target->hp, 70);
    EXPECT_TRUE(target->call("ApplyDamage", {Value(30), Value(Vec3(0, 0, 0)), Value(5.0f), Value(2)}));
    EXPECT_EQ(target->hp, 40);
    EXPECT_EQ(target->suffix1, 2);
    EXPECT_EQ(logCount("Damage 1") + logCount("Damage 2"), 2);
}

}  // namespace
}  // namespace o17
