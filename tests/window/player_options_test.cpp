// SPDX-License-Identifier: MIT
// The players' options in the store: their own "opt." keys, defaults for absent or damaged
// values, and a reset that never touches progress.
#include "engine/audio/audio_system.h"
#include "engine/window/frame_stats.h"
#include "engine/window/quality_probe.h"
#include "engine/window/render_scale_governor.h"
#include "platform/audio.h"
#include "tests/window/window_test_support.h"

#include <functional>

namespace o17::test {
namespace {

class PlayerOptionsTest : public WindowUiTest {};

TEST_F(PlayerOptionsTest, OptionsAreStoredUnderTheirOwnKeysAndReadBack) {
    PlayerOptions& o = PlayerOptions::current();
    o.mouseLook = 2.5f;
    o.invertLook = true;
    o.fieldOfView = 75.0f;
    o.frameCap = 60;
    o.vsync = false;
    o.save();
    o = PlayerOptions{};
    PlayerOptions::reload();
    EXPECT_FLOAT_EQ(PlayerOptions::current().mouseLook, 2.5f);
    EXPECT_TRUE(PlayerOptions::current().invertLook);
    EXPECT_FLOAT_EQ(PlayerOptions::current().fieldOfView, 75.0f);
    EXPECT_EQ(PlayerOptions::current().frameCap, 60);
    EXPECT_FALSE(PlayerOptions::current().vsync);
    for (const std::string& key : PlayerOptions::storedKeys()) EXPECT_EQ(key.rfind("opt.", 0), 0u) << key;
}

TEST_F(PlayerOptionsTest, AbsentOrOutOfRangeValuesReadAsTheDefaultsAndAreReported) {
    Store::setFloat("opt.fieldOfView", 500.0f);
    Store::setFloat("opt.musicVolume", -1.0f);
    Store::setInt("opt.frameCap", -5);
    PlayerOptions::reload();
    const PlayerOptions& o = PlayerOptions::current();
    EXPECT_FLOAT_EQ(o.fieldOfView, 60.0f);
    EXPECT_FLOAT_EQ(o.musicVolume, 1.0f);
    EXPECT_EQ(o.frameCap, 0);
    EXPECT_TRUE(o.vsync);
    EXPECT_FLOAT_EQ(o.touchOpacity, 0.6f);
    bool reported = false;
    for (const std::string& l : Debug::lines()) reported |= l.find("opt.fieldOfView") != std::string::npos;
    EXPECT_TRUE(reported);
}

TEST_F(PlayerOptionsTest, ResetRestoresTheDefaultsAndLeavesProgressAlone) {
    Store::setInt("score", 1234);
    Store::setInt("levelUnlock", 5);
    Store::setString("Customized1", "true");
    Store::setFloat("FireX", 300.0f);
    PlayerOptions::current().touchScale = 1.8f;
    PlayerOptions::current().save();
    KeyBindings::get().rebind("Jump", "J");

    PlayerOptions::resetToDefaults();
    EXPECT_FLOAT_EQ(PlayerOptions::current().touchScale, 1.0f);
    EXPECT_FALSE(Store::hasKey("opt.touchScale"));
    EXPECT_EQ(KeyBindings::get().find("Jump")->key, "Space");
    EXPECT_FALSE(Store::hasKey("opt.key.Jump"));
    EXPECT_EQ(Store::getInt("score"), 1234);
    EXPECT_EQ(Store::getInt("levelUnlock"), 5);
    EXPECT_EQ(Store::getString("Customized1"), "true");
    EXPECT_FLOAT_EQ(Store::getFloat("FireX"), 300.0f);
}

TEST_F(PlayerOptionsTest, EachDeviceHasItsOwnLookAndScopedLook) {
    PlayerOptions o;
    o.touchLook = 1.1f, o.touchScopedLook = 0.2f, o.mouseLook = 2.0f, o.mouseScopedLook = 0.7f;
    o.padLook = 3.0f, o.padScopedLook = 0.9f;
    EXPECT_FLOAT_EQ(o.lookSensitivity(LookDevice::Touch, false), 1.1f);
    EXPECT_FLOAT_EQ(o.lookSensitivity(LookDevice::Touch, true), 0.2f);
    EXPECT_FLOAT_EQ(o.lookSensitivity(LookDevice::Mouse, true), 0.7f);
    EXPECT_FLOAT_EQ(o.lookSensitivity(LookDevice::Controller, false), 3.0f);
    EXPECT_FLOAT_EQ(o.lookSensitivity(LookDevice::Controller, true), 0.9f);
}

TEST_F(PlayerOptionsTest, MusicVoiceAndEffectsEachHaveTheirVolume) {
    PlayerOptions o;
    o.musicVolume = 0.2f, o.voiceVolume = 0.5f, o.effectsVolume = 0.8f;
    EXPECT_FLOAT_EQ(o.volumeFor("music_action"), 0.2f);
    EXPECT_FLOAT_EQ(o.volumeFor("voice_3"), 0.5f);
    EXPECT_FLOAT_EQ(o.volumeFor("rifle_shot"), 0.8f);
    EXPECT_FLOAT_EQ(o.volumeFor(""), 0.8f);
}

TEST_F(PlayerOptionsTest, TheVolumesScaleWhatTheSourcesSendToTheOutput) {
    auto* music = createObject("Music")->addComponent<AudioSource>();
    music->clip = "music_action";
    music->volume = 0.8f;
    PlayerOptions::current().musicVolume = 0.25f;
    audio::setVolumeGain([](const AudioSource& s) { return PlayerOptions::current().volumeFor(s.clip); });
    EXPECT_FLOAT_EQ(audio::settingsOf(*music).volume, 0.2f);
    EXPECT_FLOAT_EQ(music->volume, 0.8f);  // the scene's value stays as it was
    audio::setVolumeGain({});
    EXPECT_FLOAT_EQ(audio::settingsOf(*music).volume, 0.8f);
}

TEST(FrameStats, MediansOfEachPartOverTheLastFramesKept) {
    FrameStats stats(4);
    EXPECT_EQ(stats.median().totalMs, 0.0);
    for (double ms : {100.0, 1.0, 2.0, 3.0, 4.0}) stats.record({ms / 2, ms / 4, ms / 8, ms});
    EXPECT_EQ(stats.count(), 4u);                   // the 100 ms frame has dropped out
    EXPECT_DOUBLE_EQ(stats.median().totalMs, 2.5);  // even count: the middle two averaged
    EXPECT_DOUBLE_EQ(stats.median().simulationMs, 1.25);
    stats.record({0, 0, 0, 10.0});
    EXPECT_DOUBLE_EQ(stats.median().totalMs, 3.5);
}

TEST_F(PlayerOptionsTest, TheGraphicsInForceFollowTheRunsPresetThenTheStoredOneThenMedium) {
    struct Case {
        int stored;
        std::optional<GraphicsQuality> run;
        GraphicsQuality expected;
    };
    const Case cases[] = {
        {-1, std::nullopt, GraphicsQuality::Medium},  // none chosen yet
        {0, std::nullopt, GraphicsQuality::Low},
        {2, std::nullopt, GraphicsQuality::High},
        {2, GraphicsQuality::Low, GraphicsQuality::Low},  // --quality wins for the run
        {7, std::nullopt, GraphicsQuality::Medium},       // damaged: read as none chosen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        Store::setInt("opt.quality", c.stored);
        PlayerOptions::reload();
        PlayerOptions::setSessionQuality(c.run);
        GraphicsSettings g = PlayerOptions::current().graphics(), want = graphicsPreset(c.expected);
        EXPECT_EQ(g.shadows, want.shadows);
        EXPECT_FLOAT_EQ(g.renderScale, want.renderScale);
        EXPECT_FLOAT_EQ(g.drawDistance, want.drawDistance);
        EXPECT_EQ(g.detail, want.detail);
    }
    PlayerOptions::setSessionQuality(std::nullopt);
}

TEST_F(PlayerOptionsTest, ARunsPresetIsNeverStoredAndTheCustomOneKeepsEachSetting) {
    PlayerOptions::setSessionQuality(GraphicsQuality::Low);
    PlayerOptions& o = PlayerOptions::current();
    o.quality = static_cast<int>(GraphicsQuality::Custom);
    o.custom = {false, 0.6f, 300.0f, 1, false};
    o.save();
    PlayerOptions::setSessionQuality(std::nullopt);
    EXPECT_EQ(Store::getInt("opt.quality", -5), static_cast<int>(GraphicsQuality::Custom));
    PlayerOptions::reload();
    GraphicsSettings g = PlayerOptions::current().graphics();
    EXPECT_FALSE(g.shadows);
    EXPECT_FLOAT_EQ(g.renderScale, 0.6f);
    EXPECT_FLOAT_EQ(g.drawDistance, 300.0f);
    EXPECT_EQ(g.detail, 1);
    EXPECT_FALSE(g.effects);
    GraphicsQuality q;
    EXPECT_TRUE(parseGraphicsQuality("high", q));
    EXPECT_EQ(q, GraphicsQuality::High);
    EXPECT_FALSE(parseGraphicsQuality("ultra", q));
}

/// Feeds `windows` windows of frames, each taking `frameMs(scale)` at the scale it is drawn at;
/// returns the scale after them.
float runGovernor(RenderScaleGovernor& g, float scale, const std::function<double(float)>& frameMs, int windows,
                  float top = 1.0f) {
    for (size_t i = 0; i < RenderScaleGovernor::kWindow * static_cast<size_t>(windows); ++i)
        scale = g.onFrame(frameMs(scale), scale, top);
    return scale;
}
float runGovernor(RenderScaleGovernor& g, float scale, double ms, int windows, float top = 1.0f) {
    return runGovernor(g, scale, [ms](float) { return ms; }, windows, top);
}
/// A governor past its first, unjudged window (frames well within budget).
RenderScaleGovernor settledGovernor() {
    RenderScaleGovernor g;
    runGovernor(g, 1.0f, 10.0, 1);
    return g;
}

TEST(RenderScaleGovernor, NeverGrowsThePresetsScale) {
    RenderScaleGovernor g;
    EXPECT_NEAR(runGovernor(g, 1.0f, 5.0, 1, 0.85f), 0.85f, 1e-5f);  // a lower preset takes effect at once
    EXPECT_NEAR(runGovernor(g, 0.85f, 5.0, 10, 0.85f), 0.85f, 1e-5f);  // room to spare: still not above it
}

TEST(RenderScaleGovernor, ShrinksAFillBoundViewUntilTheFramesFitAndGrowsItBack) {
    RenderScaleGovernor g = settledGovernor();
    float scale = 1.0f;
    // A view whose time goes with its pixels: 40 ms at full size, 14.4 ms at 0.6.
    scale = runGovernor(g, scale, [](float s) { return 40.0 * s * s; }, 10);
    EXPECT_NEAR(scale, 0.6f, 1e-5f);
    scale = runGovernor(g, scale, 8.0, 10);  // plenty of room: back to full size, no further
    EXPECT_NEAR(scale, 1.0f, 1e-5f);
    EXPECT_NEAR(runGovernor(g, scale, 14.0, 3), 1.0f, 1e-5f);  // within budget: left alone
}

TEST(RenderScaleGovernor, UndoesAStepThatDidNotHelpAndTriesAgainOnlyOnceFramesGrewHeavier) {
    RenderScaleGovernor g = settledGovernor();
    float scale = runGovernor(g, 1.0f, 30.0, 1);  // over budget: a step down
    EXPECT_NEAR(scale, 0.9f, 1e-5f);
    // No faster: undone after the trial's frames, not a whole window.
    for (size_t i = 0; i < RenderScaleGovernor::kTrialWindow; ++i) scale = g.onFrame(30.0, scale);
    EXPECT_NEAR(scale, 1.0f, 1e-5f);
    scale = runGovernor(g, scale, 40.0, RenderScaleGovernor::kPatience);
    EXPECT_NEAR(scale, 1.0f, 1e-5f);  // heavier, but still waiting
    scale = runGovernor(g, scale, 30.0, 10);
    EXPECT_NEAR(scale, 1.0f, 1e-5f);  // as heavy as when the step failed: no new try, no flicker
    scale = runGovernor(g, scale, 40.0, 1);
    EXPECT_NEAR(scale, 0.9f, 1e-5f);  // heavier by a fifth: tries again
}

TEST(RenderScaleGovernor, LeavesEachScenesFirstWindowUnjudged) {
    RenderScaleGovernor g;
    // A level's start: loading and first compilations make the first window slow.
    EXPECT_NEAR(runGovernor(g, 1.0f, 40.0, 1), 1.0f, 1e-5f);
    EXPECT_NEAR(runGovernor(g, 1.0f, 30.0, 1), 0.9f, 1e-5f);  // then judged as usual
    // A scene change in the middle of a try: the step is undone, the new scene waited out.
    g.sceneChanged();
    EXPECT_NEAR(g.onFrame(30.0, 0.9f), 1.0f, 1e-5f);
    EXPECT_NEAR(runGovernor(g, 1.0f, 30.0, 1), 1.0f, 1e-5f);
    EXPECT_NEAR(runGovernor(g, 1.0f, 30.0, 1), 0.9f, 1e-5f);
}

/// Feeds `count` frames of `ms`; returns the probe's choice if one came.
std::optional<GraphicsQuality> feedProbe(QualityProbe& p, size_t count, double ms, bool viewDrawn) {
    std::optional<GraphicsQuality> chosen;
    for (size_t i = 0; i < count; ++i)
        if (auto q = p.onFrame(ms, viewDrawn)) chosen = q;
    return chosen;
}

TEST(QualityProbe, TimesOnlyA3DViewPastItsScenesFirstFrames) {
    QualityProbe p;
    // A splash and a menu are cheap on any machine: they do not count.
    EXPECT_FALSE(feedProbe(p, 500, 2.0, false));
    // A level's first frames are slow with its loading: left out.
    EXPECT_FALSE(feedProbe(p, QualityProbe::kWarmUp, 90.0, true));
    EXPECT_FALSE(feedProbe(p, QualityProbe::kFrames - 1, 12.0, true));
    EXPECT_EQ(feedProbe(p, 1, 12.0, true), GraphicsQuality::Medium);
    EXPECT_TRUE(p.done());
    EXPECT_FALSE(feedProbe(p, 200, 1.0, true));  // chosen once
}

TEST(QualityProbe, ChoosesByTheMedianOfTheFramesTimed) {
    struct Case {
        double ms;
        GraphicsQuality expected;
    };
    for (Case c :
         {Case{5.0, GraphicsQuality::High}, Case{12.0, GraphicsQuality::Medium}, Case{22.0, GraphicsQuality::Low}}) {
        QualityProbe p;
        feedProbe(p, QualityProbe::kWarmUp, 0.0, true);
        // A few spikes do not move the median.
        feedProbe(p, 10, 200.0, true);
        EXPECT_EQ(feedProbe(p, QualityProbe::kFrames - 10, c.ms, true), c.expected) << c.ms << " ms";
    }
    QualityProbe p;
    feedProbe(p, QualityProbe::kWarmUp + 10, 5.0, true);  // ten frames timed
    // A new scene's first frames are waited out again.
    p.sceneChanged();
    feedProbe(p, QualityProbe::kWarmUp, 300.0, true);
    EXPECT_EQ(feedProbe(p, QualityProbe::kFrames - 10, 5.0, true), GraphicsQuality::High);
}

}  // namespace
}  // namespace o17::test
