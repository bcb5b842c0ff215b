// SPDX-License-Identifier: MIT
// The clip player on its own: cross-fade weights, wrap modes, the queue and pose blending.
#include "engine/anim/clip_player.h"
#include "engine/anim/clip_library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace o17::anim {
namespace {

// Steps a clip player by hand and reads back weights, times and poses, then checks pose blending,
// refilled poses and the clip library by themselves. The player finds clips by name in the
// library, and advance moves both clip time and fades, so each test asks for a clip, advances and
// looks. Where the end of a clip matters, its length mostly comes from the library, so that the
// tests follow a clip whose length changes.
constexpr float kEps = 1e-4f;

/// Advances in small steps, as frames would.
void run(ClipPlayer& p, float seconds, float step = 0.01f) {
    // The half step absorbs float drift: 0.05 s in steps of 0.01 gives 5 steps, not 6.
    for (float t = 0; t + step / 2 < seconds; t += step) p.advance(step);
}

TEST(ClipPlayer, CrossFadeMovesWeightsLinearlyOverTheFadeLength) {
    ClipPlayer p;
    ASSERT_TRUE(p.play("Idle"));
    p.advance(0.1f);
    ASSERT_TRUE(p.crossFade("Run", 0.3f));
    // Starting a fade changes no weight until time passes, though Run already counts as the
    // current clip.
    EXPECT_FLOAT_EQ(p.weight("Idle"), 1.0f);
    EXPECT_FLOAT_EQ(p.weight("Run"), 0.0f);
    EXPECT_EQ(p.current(), "Run");

    // 0.075 of 0.3 s is a quarter of the fade. The next step makes it half, and the 0.15 after
    // that completes it.
    p.advance(0.075f);
    EXPECT_NEAR(p.weight("Run"), 0.25f, kEps);
    EXPECT_NEAR(p.weight("Idle"), 0.75f, kEps);
    p.advance(0.075f);
    EXPECT_NEAR(p.weight("Run"), 0.5f, kEps);
    EXPECT_NEAR(p.weight("Idle"), 0.5f, kEps);
    EXPECT_TRUE(p.isPlaying("Idle"));

    p.advance(0.15f);
    EXPECT_NEAR(p.weight("Run"), 1.0f, kEps);
    EXPECT_FALSE(p.isPlaying("Idle")) << "a clip faded to nothing stops";
    EXPECT_FLOAT_EQ(p.weight("Idle"), 0.0f);
}

TEST(ClipPlayer, CrossFadeEveryFrameToTheClipPlayingDoesNotRewindIt) {
    ClipPlayer p;
    p.play("Run");
    for (int i = 0; i < 30; ++i) {
        p.crossFade("Run", 0.3f);
        p.advance(0.02f);
    }
    // 30 steps of 0.02 s make 0.6 s. Had each request rewound the clip, the time would be 0.02.
    EXPECT_NEAR(p.time("Run"), 0.6f, kEps);
    EXPECT_FLOAT_EQ(p.weight("Run"), 1.0f);
}

TEST(ClipPlayer, CrossFadeMidwayReversesFromTheCurrentWeights) {
    ClipPlayer p;
    p.play("Idle");
    p.crossFade("Run", 0.4f);
    p.advance(0.1f);  // Run 0.25, Idle 0.75
    // Weights move by 1 / 0.4 = 2.5 a second. Idle is at 0.75 and lacks 0.25, so it is full again
    // after 0.1 s and not after the whole 0.4.
    p.crossFade("Idle", 0.4f);
    p.advance(0.1f);
    EXPECT_NEAR(p.weight("Idle"), 1.0f, kEps);
    EXPECT_NEAR(p.weight("Run"), 0.0f, kEps);
    EXPECT_FALSE(p.isPlaying("Run"));
}

TEST(ClipPlayer, PlayShowsOneClipAtOnceAndAZeroFadeIsAPlay) {
    ClipPlayer p;
    p.play("Idle");
    p.crossFade("Run", 0.3f);
    p.advance(0.1f);
    // A play in the middle of a fade drops both clips involved and gives the new one full weight
    // without an advance.
    p.play("walk");
    EXPECT_FALSE(p.isPlaying("Idle"));
    EXPECT_FALSE(p.isPlaying("Run"));
    EXPECT_FLOAT_EQ(p.weight("walk"), 1.0f);
    p.crossFade("Run", 0.0f);
    EXPECT_FLOAT_EQ(p.weight("Run"), 1.0f);
    EXPECT_FALSE(p.isPlaying("walk"));
}

TEST(ClipPlayer, WrapModesDecideWhatHappensAtTheEnd) {
    const Clip* run = findClip("Run");
    ASSERT_NE(run, nullptr);
    const float L = run->length;
    struct Case {
        WrapMode mode;
        float played;
        bool playing;
        float shownTime;  ///< where in the clip the pose comes from
    };
    // At 1.25 lengths a loop is a quarter into its second pass, while the other two modes show the
    // end pose. They differ in that ClampForever still counts as playing and Once does not.
    const std::vector<Case> cases = {
        {WrapMode::Loop, L * 1.25f, true, L * 0.25f},
        {WrapMode::ClampForever, L * 1.25f, true, L},
        {WrapMode::Once, L * 0.5f, true, L * 0.5f},
        {WrapMode::Once, L * 1.25f, false, L},
    };
    for (const Case& c : cases) {
        ClipPlayer p;
        p.setWrapMode("Run", c.mode);
        p.play("Run");
        p.advance(c.played);
        EXPECT_EQ(p.isPlaying("Run"), c.playing) << "mode " << static_cast<int>(c.mode) << " after " << c.played;
        Pose expected;
        run->sample(c.shownTime, expected);
        Pose shown = p.pose();
        // Checked first because indexing a pose adds a part it lacks, and the comparison would
        // then run against a default rotation.
        ASSERT_TRUE(shown.count("leg_l"));
        EXPECT_LT(math::angle(shown["leg_l"].rotation, expected["leg_l"].rotation), 0.05f);
    }
}

TEST(ClipPlayer, AFinishedOnceClipLeavesItsLastPoseForOneFrameThenIsGone) {
    ClipPlayer p;
    p.setDefaultWrap(WrapMode::Once);
    p.play("walk");
    p.advance(5.0f);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_FALSE(p.pose().empty()) << "the end pose is shown in the frame the clip ends";
    // The end pose lasts until the next advance, however short that is.
    p.advance(0.01f);
    EXPECT_TRUE(p.pose().empty());
    EXPECT_TRUE(p.play("walk"));
    EXPECT_FLOAT_EQ(p.time("walk"), 0.0f) << "played again after its end, it starts over";
}

TEST(ClipPlayer, FallsHoldTheirLastPoseByDefault) {
    ClipPlayer p;
    p.play("knock down full");
    p.advance(10.0f);
    EXPECT_TRUE(p.isPlaying("knock down full"));
    p.crossFade("knock down full", 0.3f);  // asked again every frame by its driver: no new fall
    p.advance(0.1f);
    // The time counts on past the end of the held clip. A new fall would have put it back to about
    // 0.1.
    EXPECT_GT(p.time("knock down full"), 10.0f);
}

TEST(ClipPlayer, QueuedClipWaitsForTheClipsPlayingNow) {
    const float fall = findClip("knock down")->length;
    ClipPlayer p;
    p.play("knock down");
    p.advance(0.2f);
    ASSERT_TRUE(p.playQueued("Idle"));
    // This stops 0.05 s before the end of the fall, and the next 0.1 s crosses it. A clip that
    // holds its last pose still lets the queue go on once its length is played.
    p.advance(fall - 0.2f - 0.05f);
    EXPECT_FALSE(p.isPlaying("Idle"));
    p.advance(0.1f);
    EXPECT_TRUE(p.isPlaying("Idle"));
    EXPECT_FALSE(p.isPlaying("knock down"));
}

TEST(ClipPlayer, QueuedClipAfterALoopStartsAtTheEndOfTheCurrentCycle) {
    const float cycle = findClip("Run")->length;
    ClipPlayer p;
    p.play("Run");
    p.advance(cycle * 1.5f);
    p.playQueued("Idle");
    // A loop has no end of its own, so the queue waits for the end of the pass: 1.5 + 0.4 = 1.9
    // passes is too early, and another 0.2 crosses 2.
    p.advance(cycle * 0.4f);
    EXPECT_FALSE(p.isPlaying("Idle"));
    p.advance(cycle * 0.2f);
    EXPECT_TRUE(p.isPlaying("Idle"));
    EXPECT_EQ(p.current(), "Idle");
}

TEST(ClipPlayer, QueuedClipWithNothingPlayingStartsAtOnceAndQueuesChain) {
    ClipPlayer p;
    p.setWrapMode("knock down", WrapMode::Once);
    p.playQueued("knock down");
    // No advance is needed: with nothing to wait for, the queued clip starts inside the call.
    EXPECT_TRUE(p.isPlaying("knock down"));
    p.playQueued("Idle");
    run(p, findClip("knock down")->length + 0.05f);
    EXPECT_TRUE(p.isPlaying("Idle"));
}

TEST(ClipPlayer, StopEndsEverythingAndEmptiesTheQueue) {
    ClipPlayer p;
    p.play("Run");
    p.playQueued("Idle");
    p.stop();
    // If the queue had survived the stop, Idle would start here, as nothing else is playing.
    p.advance(5.0f);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_EQ(p.current(), "");
}

TEST(ClipPlayer, UnknownClipsAndClipsOutsideTheListAreRefused) {
    ClipPlayer p;
    EXPECT_FALSE(p.play("moonwalk"));
    EXPECT_FALSE(p.crossFade("moonwalk", 0.3f));
    EXPECT_FALSE(p.playQueued("moonwalk"));
    p.setAvailable({"Idle", "Run"});
    // The library has walk, but once a list is set it decides what may be played.
    EXPECT_FALSE(p.play("walk"));
    EXPECT_TRUE(p.play("Run"));
    EXPECT_TRUE(p.isPlaying("Run"));
}

TEST(PoseBlender, BlendsRotationsAndOffsetsByWeightAndTreatsMissingPartsAsRest) {
    Pose lying{{"hips", {math::euler(-90, 0, 0), {0, -0.8f, 0}}}, {"head", {math::euler(0, 40, 0), {}}}};
    Pose standing{{"hips", {math::identity(), {0, 0, 0}}}};
    PoseBlender blend;
    blend.add(lying, 0.25f);
    // The weights are divided by their sum, so 0.25 and 0.25 count as half each: 90 degrees
    // becomes 45, an offset of -0.8 becomes -0.4, and the head's 40 degrees become 20.
    blend.add(standing, 0.25f);  // weights need not sum to 1
    Pose mixed = blend.result();
    EXPECT_NEAR(math::angle(mixed["hips"].rotation, math::identity()), 45.0f, 0.1f);
    EXPECT_NEAR(mixed["hips"].offset.y, -0.4f, kEps);
    EXPECT_NEAR(math::angle(mixed["head"].rotation, math::identity()), 20.0f, 0.1f)
        << "the standing pose does not name the head: it counts as the head at rest";
}

TEST(Pose, ARefilledPoseNamesOnlyItsNewPartsWithFreshValues) {
    Pose pose;
    pose["hips"].offset = {0, 1, 0};
    pose["head"].offset = {0, 2, 0};
    pose.clear();
    EXPECT_TRUE(pose.empty());
    // Indexing alone is enough to add the part. Its offset must be the default again and not the 2
    // set before the clear.
    pose["head"];
    EXPECT_EQ(pose.size(), 1u);
    EXPECT_FALSE(pose.count("hips")) << "a part of the last fill is gone";
    EXPECT_EQ(pose.at(partId("head")).offset, Vec3(0)) << "a part named again starts from its default";
    EXPECT_EQ(partName(partId("head")), "head");
    EXPECT_NE(partId("head"), partId("hips"));
}

TEST(ClipLibrary, HasTheClipsOurCharactersNeedWithTheirLengths) {
    for (const char* name : {"Idle", "Run", "run a", "fight a", "knock down", "knock down full", "walk", "attack",
                             "death", "zombie walk", "zombie attack"}) {
        const Clip* c = findClip(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_GT(c->length, 0.0f) << name;
        EXPECT_FALSE(c->tracks.empty()) << name;
        for (const PartTrack& t : c->tracks) {
            ASSERT_FALSE(t.keys.empty()) << name << " " << t.part;
            // The last key lies at the clip's length, so no part runs out of keys before the clip
            // ends.
            EXPECT_NEAR(t.keys.back().time, c->length, 1e-3f) << name << " " << t.part << " covers the clip";
        }
    }
    EXPECT_EQ(findClip("knock down")->wrap, WrapMode::ClampForever);
    EXPECT_EQ(findClip("Run")->wrap, WrapMode::Loop);
}

TEST(ClipLibrary, LoopingClipsEndWhereTheyStart) {
    for (const Clip& c : allClips()) {
        // Clips that hold or stop may end in a different pose. A loop jumps from its end to its
        // start, where a difference would show as a jerk.
        if (c.wrap != WrapMode::Loop) continue;
        Pose first, last;
        c.sample(0, first);
        c.sample(c.length, last);
        for (PartId part : first) {
            const PartPose& pose = first.at(part);
            EXPECT_LT(math::angle(pose.rotation, last[part].rotation), 0.5f) << c.name << " " << partName(part);
            EXPECT_LT(math::length(pose.offset - last[part].offset), 1e-3f) << c.name << " " << partName(part);
        }
    }
}

}  // namespace
}  // namespace o17::anim
