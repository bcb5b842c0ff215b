// SPDX-License-Identifier: MIT
// The clip player and controller components on our models: a knocked-down soldier really falls,
// a running one really runs, and bad names are reported once.
#include "platform/animation.h"
#include "engine/anim/clip_library.h"
#include "engine/core/world.h"
#include "platform/log.h"
#include "platform/models.h"
#include "platform/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace o17 {
namespace {

// Plays clips and controllers on a built soldier model and measures what reaches its parts:
// heights, directions and rotations, besides what the components say of themselves. Each test adds
// an Animation or Animator component, gives it a clip or a parameter, and steps world frames,
// which carry the pose to the model. Errors are counted in the shared debug lines, so these are
// cleared before the soldier is built. The soldier lives in the world and is gone after its reset.
constexpr float kFrame = 1.0f / 60.0f;

class AnimatedModel : public ::testing::Test {
protected:
    void SetUp() override {
        World::get().reset();
        Debug::clear();
        // The soldier is built after the reset, which would otherwise take it away again.
        soldier = Models::buildSoldier("Soldier");
    }
    void TearDown() override { World::get().reset(); }

    static void seconds(float s) {
        // Frames run until the added time reaches s, so a part of a frame counts as a whole one,
        // and float drift can add one more when s is an exact number of frames.
        for (float t = 0; t < s; t += kFrame) World::get().frame(kFrame);
    }
    // The path starts below the soldier's root and must name an existing part, because the result
    // is dereferenced without a check.
    Transform& partOf(const std::string& path) { return *soldier->transform().find(path); }
    static int errorsContaining(const std::string& text) {
        // The text may stand anywhere in a line, so whatever comes before or after it does not
        // matter.
        return static_cast<int>(std::count_if(Debug::lines().begin(), Debug::lines().end(),
                                              [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }

    GameObject* soldier = nullptr;
};

TEST_F(AnimatedModel, KnockedDownSoldierEndsOnTheGround) {
    auto* anim = soldier->addComponent<Animation>();
    const float standingHead = partOf("hips/spine/head").position().y;
    // The head must start high, or the low head checked at the end would prove no fall.
    ASSERT_GT(standingHead, 1.5f);
    anim->Play("knock down");
    // The extra half second runs past the end of the clip, so the checks see the held pose and not
    // the last moment of the fall.
    seconds(anim::findClip("knock down")->length + 0.5f);
    EXPECT_TRUE(anim->isPlaying("knock down")) << "a fall holds its last pose";
    EXPECT_LT(partOf("hips").position().y, 0.35f);
    EXPECT_LT(partOf("hips/spine/head").position().y, 0.5f);
    // The dot product is the cosine of the angle to the vertical: below 0.25 the spine leans more
    // than about 75 degrees from upright, to either side.
    EXPECT_LT(std::abs(math::dot(partOf("hips/spine").up(), math::kUp)), 0.25f) << "the body lies flat";
}

TEST_F(AnimatedModel, RunningSoldierSwingsItsLegsAgainstEachOther) {
    auto* anim = soldier->addComponent<Animation>();
    anim->clip = "Run";
    World::get().frame(kFrame);  // on start the default clip plays
    ASSERT_TRUE(anim->isPlaying("Run"));
    float widest = 0;
    bool opposite = false;
    // One second of frames is searched, since the moment at which the stride is widest is not
    // known beforehand.
    for (int i = 0; i < 60; ++i) {
        World::get().frame(kFrame);
        Vec3 left = partOf("hips/leg_l").forward(), right = partOf("hips/leg_r").forward();
        widest = std::max(widest, math::angle(left, right));
        // The product is negative when one leg's forward direction points above the horizontal and
        // the other's below. The 0.3 asks for a tilt of over 17 degrees, so legs that are just
        // passing each other do not count.
        opposite = opposite || (left.y * right.y < 0 && std::abs(left.y) > 0.3f);
    }
    EXPECT_GT(widest, 60.0f) << "the stride opens wide";
    EXPECT_TRUE(opposite) << "one leg forward while the other is back";
}

TEST_F(AnimatedModel, CrossFadeIsSeenInTheWeightsFrameByFrame) {
    auto* anim = soldier->addComponent<Animation>();
    anim->Play("Idle");
    World::get().frame(kFrame);
    anim->CrossFade("Run", 0.3f);
    // Half a frame less keeps the count exact: 0.15 s is 9 frames, and asking for 8.5 runs 9,
    // where float drift could have made it 10. That is half of the 0.3 s fade, so both weights are
    // 0.5.
    seconds(0.15f - kFrame / 2);
    EXPECT_NEAR(anim->weight("Run"), 0.5f, 0.02f);
    EXPECT_NEAR(anim->weight("Idle"), 0.5f, 0.02f);
    // This brings the total to at least 0.35 s, past the end of the fade, so Idle has stopped.
    seconds(0.2f);
    EXPECT_EQ(anim->current(), "Run");
    EXPECT_FALSE(anim->isPlaying("Idle"));
}

TEST_F(AnimatedModel, WrapModeFieldAppliesToEveryClip) {
    auto* anim = soldier->addComponent<Animation>();
    anim->wrapMode = WrapMode::Once;
    anim->Play("walk");
    seconds(anim::findClip("walk")->length + 0.1f);
    EXPECT_FALSE(anim->isPlaying());
    anim->Play();  // no default clip: nothing to play
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimatedModel, UnknownClipIsLoggedOnceNamingTheObject) {
    auto* anim = soldier->addComponent<Animation>();
    for (int i = 0; i < 5; ++i) {
        anim->CrossFade("moonwalk", 0.3f);
        World::get().frame(kFrame);
    }
    EXPECT_EQ(errorsContaining("Animation on Soldier: no clip \"moonwalk\""), 1);
    // With a list set, a clip outside it is refused even though the library has it, and the
    // message differs from that for an unknown clip.
    anim->clips = {"Idle"};
    EXPECT_FALSE(anim->Play("Run"));
    EXPECT_EQ(errorsContaining("no clip \"Run\" among its clips"), 1);
}

TEST_F(AnimatedModel, CopyOfAnAnimatedModelPlaysOnWithItsOwnParts) {
    auto* anim = soldier->addComponent<Animation>();
    anim->Play("Run");
    seconds(0.2f);
    GameObject* copy = instantiate(*soldier, Vec3(5, 0, 0), math::identity());
    auto* copied = copy->getComponent<Animation>();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->isPlaying("Run"));
    EXPECT_EQ(copy->transform().find("hips/spine")->childCount(), soldier->transform().find("hips/spine")->childCount())
        << "the copy keeps the parts it was copied with and builds no more";
    // Both models advance by the same frames, so their legs agree only if the copy also took over
    // the time within the clip.
    seconds(0.1f);
    EXPECT_NEAR(copy->transform().find("hips/leg_l")->localRotation.x,
                soldier->transform().find("hips/leg_l")->localRotation.x, 1e-4f);
}

TEST_F(AnimatedModel, AnimatorDrivesTheModelFromItsParameters) {
    auto* animator = soldier->addComponent<Animator>();
    animator->controller = "soldier";
    World::get().frame(kFrame);
    EXPECT_EQ(animator->currentState(), "Idle");
    animator->setInt("AnimState", 2);
    World::get().frame(kFrame);
    EXPECT_TRUE(animator->isInState("Run"));
    // Read before the speed changes, so the difference below covers only the time played at double
    // speed.
    float before = animator->normalizedTime();
    animator->speed = 2;
    seconds(0.1f);
    float run = anim::findClip("Run")->length;
    // At speed 2, 0.1 s of frames plays 0.2 s of the clip. The tolerance is two frames at that
    // speed, which covers the extra frame the helper may run.
    EXPECT_NEAR(animator->normalizedTime() - before, 0.2f / run, 2 * kFrame * 2 / run);
    EXPECT_EQ(animator->getInt("AnimState"), 2);
    // Index 1 has nothing to report for this controller, and the answers are 0 and an empty name.
    EXPECT_EQ(animator->normalizedTime(1), 0.0f);
    EXPECT_EQ(animator->currentState(1), "");
}

TEST_F(AnimatedModel, AnimatorReportsUnknownParametersStatesAndControllersOnce) {
    auto* animator = soldier->addComponent<Animator>();
    animator->controller = "soldier";
    // Three writes and the read below all use the unknown name, yet they leave a single line.
    for (int i = 0; i < 3; ++i) animator->setBool("flying", true);
    EXPECT_FALSE(animator->getBool("flying"));
    EXPECT_EQ(errorsContaining("Animator on Soldier (controller \"soldier\"): no parameter \"flying\""), 1);
    animator->Play("Swim");
    EXPECT_EQ(errorsContaining("no state \"Swim\""), 1);

    // The name changes on a component already in use. Both the setInt and the frame meet the
    // missing controller, and it is still reported once.
    animator->controller = "nonesuch";
    animator->setInt("AnimState", 1);
    World::get().frame(kFrame);
    EXPECT_EQ(animator->currentState(), "");
    EXPECT_EQ(errorsContaining("no animator controller \"nonesuch\""), 1);
}

}  // namespace
}  // namespace o17
