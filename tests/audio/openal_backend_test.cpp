// SPDX-License-Identifier: MIT
// The OpenAL output on OpenAL Soft's silent "null" device: real mixing in real time, so the play
// states come from the library itself.
#include "engine/audio/openal_backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

namespace o17::audio {
namespace {

// Plays clips through OpenAlBackend with OpenAL Soft held to its null driver, so voices start,
// pause and end by the library's own clock. The fixture picks the driver through the environment,
// opens the backend and one voice, and puts the environment back afterwards. Tests call the
// backend directly and wait in real time, so their limits are generous. They check play states,
// not the sound itself.
class OpenAlOutput : public ::testing::Test {
protected:
    void SetUp() override {
        const char* before = std::getenv("ALSOFT_DRIVERS");
        // Copied at once, because setenv may invalidate the pointer that getenv returned.
        saved_ = before ? before : "";
        // Tells an unset variable from an empty one, so TearDown can restore exactly what was
        // there.
        hadDrivers_ = before != nullptr;
        // Must come before open, since the library reads the variable when it starts up.
        setenv("ALSOFT_DRIVERS", "null", 1);
        std::string error;
        out = OpenAlBackend::open(error);
        // Skipping leaves SetUp here, so no voice is asked of a null backend and the test body
        // does not run. TearDown still does, and restores the environment.
        if (!out) GTEST_SKIP() << "no OpenAL null device: " << error;
        voice = out->openVoice();
    }
    void TearDown() override {
        out.reset();
        if (hadDrivers_)
            setenv("ALSOFT_DRIVERS", saved_.c_str(), 1);
        else
            unsetenv("ALSOFT_DRIVERS");
    }
    /// Waits (real time, at most `limit` seconds) until the voice has stopped sounding.
    bool endsWithin(float limit) {
        // A steady clock keeps changes of the system time from shortening or stretching the wait.
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<float>(limit);
        while (std::chrono::steady_clock::now() < until) {
            if (!out->isPlaying(voice)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    static void pauseFor(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

    std::unique_ptr<OpenAlBackend> out;
    int voice = 0;
    VoiceSettings settings;

private:
    std::string saved_;
    bool hadDrivers_ = false;
};

TEST_F(OpenAlOutput, AClipPlaysToItsEnd) {
    out->play(voice, "button_click", settings);
    EXPECT_TRUE(out->isPlaying(voice));
    EXPECT_TRUE(endsWithin(3.0f));
}

TEST_F(OpenAlOutput, LoopPlaysOnUntilStoppedAndPauseHolds) {
    settings.loop = true;
    out->play(voice, "footstep_1", settings);
    // Longer than one pass of the short footstep clip, so a voice that did not loop would have
    // gone silent.
    pauseFor(400);
    EXPECT_TRUE(out->isPlaying(voice));
    out->pause(voice);
    // A voice paused by itself reports that it is not playing, unlike one held by the global pause
    // in the next test.
    EXPECT_FALSE(out->isPlaying(voice));
    // Started again so that stop acts on a sounding voice and not on one already paused.
    out->play(voice, "footstep_1", settings);
    out->stop(voice);
    EXPECT_FALSE(out->isPlaying(voice));
}

TEST_F(OpenAlOutput, GlobalPauseHoldsClipsAndOneShotsAndStartsNewOnesHeld) {
    out->play(voice, "button_click", settings);
    out->setPaused(true);
    int late = out->openVoice();
    out->playOneShot(late, "button_click", 1.0f, settings);
    // The click is shorter than this wait, so a voice that still reports playing was held.
    pauseFor(300);
    EXPECT_TRUE(out->isPlaying(voice)) << "held, not ended";
    EXPECT_TRUE(out->isPlaying(late));
    out->setPaused(false);
    EXPECT_TRUE(endsWithin(3.0f));
    // endsWithin watches the voice member, so the second voice takes its place for the last check.
    voice = late;
    EXPECT_TRUE(endsWithin(3.0f));
}

TEST_F(OpenAlOutput, OneShotsSoundOverTheClipAndStopEndsThem) {
    out->playOneShot(voice, "bullet_hit", 0.5f, settings);
    out->playOneShot(voice, "bullet_hit", 0.5f, settings);
    EXPECT_TRUE(out->isPlaying(voice));
    out->stop(voice);
    EXPECT_FALSE(out->isPlaying(voice));
}

TEST_F(OpenAlOutput, PositionalSourcesAndUnknownClipsAreHandled) {
    settings.spatialBlend = 1;
    settings.position = {3, 0, 4};
    settings.velocity = {0, 0, -20};
    ListenerState ears;
    // Turning the listener a quarter about the vertical axis puts a rotated orientation through
    // the backend together with a moving source.
    ears.rotation = math::euler(0, 90, 0);
    out->setListener(ears);
    out->play(voice, "smg_shot", settings);
    out->update(voice, settings);
    EXPECT_TRUE(out->isPlaying(voice));
    int other = out->openVoice();
    out->play(other, "kazoo", settings);
    EXPECT_FALSE(out->isPlaying(other));
    out->closeVoice(other);
    // Asking about a closed voice must stay harmless and answer false.
    EXPECT_FALSE(out->isPlaying(other));
}

}  // namespace
}  // namespace o17::audio
