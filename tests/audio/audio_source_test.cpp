// SPDX-License-Identifier: MIT
// Audio sources without a device: play state in game time, one-shots, the global pause, enabling
// and disabling, and the gain heard at the listener.
#include "engine/audio/audio_system.h"
#include "engine/audio/null_backend.h"
#include "engine/core/world.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace o17 {
namespace {

// Drives AudioSource through World frames of a sixtieth of a second and checks what the source
// reports and what gain the null backend holds for its voice. Each test sets the source's fields,
// starts a sound, then moves game time on with seconds(), so expected endings are worked out from
// AudioClips::length and nothing waits in real time. World, log, pause flag and time scale are
// shared by the whole process, so the fixture resets them around the tests.
constexpr float kFrame = 1.0f / 60.0f;

class HeadlessAudio : public ::testing::Test {
protected:
    void SetUp() override {
        World::get().reset();
        Debug::clear();
        Audio::setPaused(false);
        // A fatal failure here keeps the test body from running, so no test goes on with source
        // still null.
        ASSERT_FALSE(audio::backend().hasDevice());
        source = createObject("Speaker")->addComponent<AudioSource>();
    }
    void TearDown() override {
        Audio::setPaused(false);
        // A test that stops early may leave game time frozen, and the next test's clips would then
        // never end.
        Time::setTimeScale(1);
        World::get().reset();
    }
    static void seconds(float s) {
        // Half a frame is taken off so that rounding in the running sum cannot add an extra frame.
        // For 0.1 s the limit is about 0.0917: five steps reach 0.0833 and go on, the sixth
        // reaches 0.1 and ends the loop.
        for (float t = 0; t < s - kFrame / 2; t += kFrame) World::get().frame(kFrame);
    }

    AudioSource* source = nullptr;
};

TEST_F(HeadlessAudio, PlaySoundsForTheClipsLengthInGameTime) {
    const float length = AudioClips::length("rifle_shot");
    source->clip = "rifle_shot";
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // Three frames short of the end. The 0.1 s run after the freeze then passes the end by the
    // same margin.
    seconds(length - 0.05f);
    EXPECT_TRUE(source->isPlaying());
    Time::setTimeScale(0);
    // Only 0.05 s of the clip is left, so five seconds of frames would end it if it counted frames
    // instead of game time.
    seconds(5);
    EXPECT_TRUE(source->isPlaying()) << "frozen game time holds the clip";
    Time::setTimeScale(1);
    seconds(0.1f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(HeadlessAudio, LoopingClipPlaysUntilStopped) {
    source->clip = "footstep_1";
    source->loop = true;
    source->Play();
    seconds(AudioClips::length("footstep_1") * 5);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(HeadlessAudio, OneShotsOverlapAreCountedAndSoundForTheirLength) {
    source->PlayOneShot("bullet_hit");
    seconds(0.1f);
    source->PlayOneShot("bullet_hit", 0.5f);
    EXPECT_EQ(source->oneShotCount(), 2);
    EXPECT_TRUE(source->isPlaying());
    // With a clip of length L, this is L + 0.05 after the first one-shot, which is over, and L -
    // 0.05 after the second, which is not. The next 0.1 s ends the second too.
    seconds(AudioClips::length("bullet_hit") - 0.05f);
    EXPECT_TRUE(source->isPlaying()) << "the second one-shot still sounds";
    seconds(0.1f);
    EXPECT_FALSE(source->isPlaying());
    source->PlayOneShot("bullet_hit");
    source->Stop();
    EXPECT_FALSE(source->isPlaying()) << "stop ends the one-shots too";
    EXPECT_EQ(source->oneShotCount(), 3) << "the count is of one-shots started";
}

TEST_F(HeadlessAudio, UnknownClipIsReportedOnceAndNotPlayedWhileAnUnsetOneIsSilent) {
    for (int i = 0; i < 3; ++i) source->PlayOneShot("kazoo");
    source->clip = "kazoo";
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->oneShotCount(), 0);
    // The whole line is matched, object name included. Three one-shots and one Play asked for the
    // same missing clip, so the report is shared between both calls.
    auto count = std::count(Debug::lines().begin(), Debug::lines().end(),
                            "error: AudioSource on Speaker: no audio clip \"kazoo\"");
    EXPECT_EQ(count, 1);
    // Clearing the log leaves the unset clip name as the only thing that could write to it.
    Debug::clear();
    source->clip = "";
    source->Play();
    source->PlayOneShot("");
    EXPECT_TRUE(Debug::lines().empty());
}

TEST_F(HeadlessAudio, GlobalPauseHoldsEveryClipAndResumesWhereItWas) {
    const float length = AudioClips::length("explosion");
    source->clip = "explosion";
    source->Play();
    seconds(1.0f);
    Audio::setPaused(true);
    EXPECT_TRUE(Audio::paused());
    auto* other = createObject("Late")->addComponent<AudioSource>();
    other->PlayOneShot("button_click");
    // Long enough to end both sounds if either ran on during the pause.
    seconds(length + 1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(other->isPlaying()) << "a sound started during the pause waits for its end";
    Audio::setPaused(false);
    // The explosion had played 1 s before the pause, so this leaves 0.1 s of it, and the next 0.2
    // s passes its end.
    seconds(length - 1.0f - 0.1f);
    EXPECT_TRUE(source->isPlaying());
    seconds(0.2f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(other->isPlaying());
}

TEST_F(HeadlessAudio, PauseHoldsTheSourceAndPlayStartsItOver) {
    source->clip = "sniper_shot";
    source->Play();
    seconds(0.3f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    // Resumed from 0.3 s, the clip would be over 0.2 s before this point. It still plays, which
    // shows that Play began again from the start.
    seconds(AudioClips::length("sniper_shot") - 0.1f);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(HeadlessAudio, PlayOnAwakePlaysWhenEnabledAndSwitchingOffSilences) {
    GameObject* music = createObject("Music");
    // Keeping the object off while the fields are set makes setActive(true) the moment of
    // enabling, with clip, loop and playOnAwake already in place.
    music->setActive(false);
    auto* src = music->addComponent<AudioSource>();
    src->clip = "music_action";
    src->loop = true;
    src->playOnAwake = true;
    music->setActive(true);
    EXPECT_TRUE(src->isPlaying());
    music->setActive(false);
    EXPECT_FALSE(src->isPlaying());
    music->setActive(true);
    EXPECT_TRUE(src->isPlaying());
}

TEST_F(HeadlessAudio, GainAtTheListenerFollowsRolloffAndBlend) {
    auto* out = dynamic_cast<audio::NullBackend*>(&audio::backend());
    ASSERT_NE(out, nullptr);
    GameObject* ears = createObject("Main Camera");
    ears->addComponent<AudioListener>();
    ears->transform().setPosition({0, 0, 0});
    // Halfway between the distances 1 and 10, linear roll-off gives (10 - 5.5) / 9 = 0.5, and the
    // volume of 0.5 brings it to 0.25.
    source->transform().setPosition({5.5f, 0, 0});
    source->spatialBlend = 1;
    source->rolloffMode = 1;
    source->minDistance = 1;
    source->maxDistance = 10;
    source->volume = 0.5f;
    source->clip = "music_sniper";
    source->loop = true;
    source->Play();
    // Gains are read after a frame has run, so each change of position, listener or mute below is
    // followed by one.
    World::get().frame(kFrame);
    EXPECT_NEAR(out->gain(source->voice()), 0.25f, 1e-4f);
    ears->transform().setPosition({5.5f, 0, 0});
    World::get().frame(kFrame);
    EXPECT_NEAR(out->gain(source->voice()), 0.5f, 1e-4f) << "the listener walked up to it";
    // The disabled listener still stands at the source, where it would give 0.5. The camera at the
    // origin is 5.5 away, so 0.25 shows which of the two is heard from.
    ears->getComponent<AudioListener>()->setEnabled(false);
    GameObject* eye = createObject("Camera");
    eye->addComponent<Camera>()->isMain = true;
    eye->transform().setPosition({0, 0, 0});
    World::get().frame(kFrame);
    EXPECT_NEAR(out->gain(source->voice()), 0.25f, 1e-4f) << "without a listener the main camera hears";
    source->mute = true;
    World::get().frame(kFrame);
    EXPECT_EQ(out->gain(source->voice()), 0.0f);
    EXPECT_TRUE(source->isPlaying()) << "a muted source plays on";
}

}  // namespace
}  // namespace o17
