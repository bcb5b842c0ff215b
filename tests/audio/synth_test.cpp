// SPDX-License-Identifier: MIT
// The synthesised clips and the distance roll-off.
#include "engine/audio/synth.h"
#include "engine/audio/clip_bank.h"
#include "engine/audio/spatial.h"
#include "platform/audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace o17 {
namespace {

// Checks the generated clips as plain sample data, with no playback, and then the formulas that
// turn distance, blend, volume and mute into one gain. Clips are taken both by name from the bank
// and straight from the generators, so names, lengths and samples are held to agree. The roll-off
// tests call distanceGain and sourceGain with round distances whose results can be worked out by
// hand.
TEST(Synth, EveryClipIsAudibleCleanAndOfItsKindsLength) {
    struct Range {
        const char* prefix;
        float shortest, longest;
    };
    // Entries ending in an underscore cover a family, so footstep_1 falls under footstep_. A new
    // kind of clip needs a row here, or the matched check below fails.
    const std::vector<Range> ranges = {
        {"rifle_shot", 0.3f, 1.0f}, {"sniper_shot", 0.8f, 2.0f},   {"smg_shot", 0.15f, 0.5f},
        {"footstep_", 0.1f, 0.4f},  {"button_click", 0.02f, 0.2f}, {"bullet_hit", 0.1f, 0.6f},
        {"explosion", 1.5f, 4.0f},  {"voice_", 0.3f, 3.0f},        {"music_", 6.0f, 30.0f}};
    // Without a minimum, an empty bank would pass the loop without checking anything.
    ASSERT_GE(audio::clipNames().size(), 21u);
    for (const std::string& name : audio::clipNames()) {
        const synth::Pcm* pcm = audio::clipPcm(name);
        ASSERT_NE(pcm, nullptr) << name;
        // Checked sample by sample, because comparisons with NaN are false and a search for the
        // peak could pass over one.
        bool finite = std::all_of(pcm->samples.begin(), pcm->samples.end(), [](float s) { return std::isfinite(s); });
        EXPECT_TRUE(finite) << name;
        // Beyond full scale, conversion to 16 bits would clamp the samples and distort the clip.
        EXPECT_LE(pcm->peak(), 1.0f) << name;
        EXPECT_GT(pcm->rms(), 0.01f) << name << " is too quiet to hear";
        bool matched = false;
        for (const Range& r : ranges)
            if (name.rfind(r.prefix, 0) == 0) {
                matched = true;
                EXPECT_GE(pcm->seconds(), r.shortest) << name;
                EXPECT_LE(pcm->seconds(), r.longest) << name;
            }
        EXPECT_TRUE(matched) << name << " has no expected length";
        // The length given by name must agree with the rendered samples, since the play state
        // tests compute their endings from it.
        EXPECT_FLOAT_EQ(AudioClips::length(name), pcm->seconds());
    }
}

TEST(Synth, TheClipsTheGameNamesExist) {
    for (const char* name :
         {"rifle_shot",     "sniper_shot",    "smg_shot",      "footstep_1",    "footstep_2",    "footstep_3",
          "footstep_4",     "button_click",   "bullet_hit",    "explosion",     "voice_stay_1",  "voice_stay_2",
          "voice_follow_1", "voice_follow_2", "voice_taunt_1", "voice_taunt_2", "voice_taunt_3", "voice_alert_1",
          "voice_alert_2",  "voice_alert_3",  "voice_joke_1",  "music_action",  "music_sniper"})
        EXPECT_TRUE(AudioClips::exists(name)) << name;
    EXPECT_FALSE(AudioClips::exists("kazoo"));
    // A missing or empty name yields a length of zero, not an error.
    EXPECT_EQ(AudioClips::length("kazoo"), 0.0f);
    EXPECT_EQ(AudioClips::length(""), 0.0f);
}

TEST(Synth, GenerationIsRepeatableAndVariantsDiffer) {
    // Whole sample vectors are compared, so any noise in a generator has to start from the same
    // state on each call.
    EXPECT_EQ(synth::gunshot(synth::Gun::Rifle).samples, synth::gunshot(synth::Gun::Rifle).samples);
    EXPECT_EQ(synth::voiceLine("stay_1").samples, synth::voiceLine("stay_1").samples);
    EXPECT_NE(synth::footstep(1).samples, synth::footstep(2).samples);
    EXPECT_NE(synth::voiceLine("stay_1").samples, synth::voiceLine("follow_1").samples);
}

TEST(Synth, ShotsStartLoudAndDieAway) {
    for (synth::Gun gun : {synth::Gun::Rifle, synth::Gun::Sniper, synth::Gun::Smg}) {
        synth::Pcm p = synth::gunshot(gun);
        size_t tenth = p.samples.size() / 10;
        synth::Pcm head, tail;
        head.samples.assign(p.samples.begin(), p.samples.begin() + tenth);
        tail.samples.assign(p.samples.end() - tenth, p.samples.end());
        // The first tenth must have over ten times the level of the last, a fall of more than 20
        // dB. The enum is cast so the message can print it.
        EXPECT_GT(head.rms(), tail.rms() * 10) << static_cast<int>(gun);
    }
}

TEST(Synth, MusicLoopsJoinWithoutASeam) {
    for (int which : {1, 2}) {
        synth::Pcm m = synth::musicLoop(which);
        EXPECT_TRUE(m.loops);
        // The jump from the last sample to the first is no bigger than the clip's usual steps.
        float biggestStep = 0;
        for (size_t i = 1; i < m.samples.size(); ++i)
            biggestStep = std::max(biggestStep, std::fabs(m.samples[i] - m.samples[i - 1]));
        // A looping player goes from the last sample straight to the first, and a jump larger than
        // the steps inside the clip could be heard as a click.
        EXPECT_LE(std::fabs(m.samples.front() - m.samples.back()), biggestStep) << which;
        // Compared exactly, so both must derive the length in the same way.
        EXPECT_EQ(synth::musicLoopSeconds(which), m.seconds()) << "the length told without rendering, " << which;
    }
}

TEST(Synth, Int16ConversionClampsAndRounds) {
    synth::Pcm p;
    p.samples = {0.0f, 1.0f, -1.0f, 2.0f, 0.5f};
    std::vector<int16_t> s = p.toInt16();
    // The scale is 32767 on both sides, so -1 gives -32767 and not -32768. 2.0 is clamped to full
    // scale, and 0.5 gives 16383.5, which rounds up to 16384.
    EXPECT_EQ(s, (std::vector<int16_t>{0, 32767, -32767, 32767, 16384}));
}

TEST(Rolloff, DistanceGainFollowsTheModeBetweenMinAndMax) {
    struct Case {
        int mode;
        float distance, gain;
    };
    // With min 1 and max 10, mode 1 falls in a straight line: at 5.5 it gives (10 - 5.5) / 9 =
    // 0.5. Mode 0 is min divided by distance, 1 / 2 = 0.5 at 2, and stays at 1 / 10 beyond max.
    // Both give full gain inside min.
    const std::vector<Case> cases = {
        {1, 0.5f, 1.0f}, {1, 1.0f, 1.0f}, {1, 5.5f, 0.5f},  {1, 10.0f, 0.0f}, {1, 50.0f, 0.0f},
        {0, 0.5f, 1.0f}, {0, 2.0f, 0.5f}, {0, 10.0f, 0.1f}, {0, 50.0f, 0.1f},  // log holds from max on
    };
    for (const Case& c : cases)
        EXPECT_NEAR(audio::distanceGain(c.mode, 1.0f, 10.0f, c.distance), c.gain, 1e-5f)
            << "mode " << c.mode << " at " << c.distance;
}

TEST(Rolloff, SpatialBlendMixesFlatAndPositionalAndMuteSilences) {
    audio::VoiceSettings s;
    s.volume = 0.8f;
    s.rolloffMode = 1;
    s.minDistance = 1;
    s.maxDistance = 10;
    // Relies on spatialBlend being zero by default; at this distance a positional source would be
    // silent.
    EXPECT_NEAR(audio::sourceGain(s, 10.0f), 0.8f, 1e-5f) << "2D: distance does not matter";
    s.spatialBlend = 1;
    EXPECT_NEAR(audio::sourceGain(s, 10.0f), 0.0f, 1e-5f);
    s.spatialBlend = 0.5f;
    // Half of the flat gain 0.8 plus half of the positional gain 0 makes 0.4.
    EXPECT_NEAR(audio::sourceGain(s, 10.0f), 0.4f, 1e-5f);
    s.mute = true;
    // Measured at distance zero, where the gain would be 0.8 without mute.
    EXPECT_EQ(audio::sourceGain(s, 0.0f), 0.0f);
}

}  // namespace
}  // namespace o17
