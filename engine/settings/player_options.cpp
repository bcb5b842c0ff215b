// SPDX-License-Identifier: MIT
// Implements the players' own settings, kept in the settings store under their own "opt." keys.
#include "engine/settings/player_options.h"

#include "engine/settings/key_bindings.h"
#include "platform/log.h"
#include "platform/store.h"

namespace o17 {
namespace {

// Reads, checks and writes the players' options through tables that pair a store key with a member
// of PlayerOptions or GraphicsSettings, so reload, save and storedKeys walk the same lists. One
// shared instance is filled on first use by current; out-of-range numbers are logged and replaced
// by the defaults. graphics turns the chosen quality into concrete settings, with a preset for
// this run ahead of the stored one. Key bindings live in KeyBindings and join in only for the key
// list and the reset.
struct FloatOption {
    const char* key;
    float PlayerOptions::*member;
    float min, max;
};
struct FlagOption {
    const char* key;
    bool PlayerOptions::*member;
};
struct IntOption {
    const char* key;
    int PlayerOptions::*member;
    int min, max;
};
/// A graphics setting of the custom preset.
template <class T>
struct CustomOption {
    const char* key;
    T GraphicsSettings::*member;
    T min, max;
};

// A new float option needs a member and a row here, and is then loaded, saved and reset with no
// other code. Both bounds are allowed values. The default has to lie within them, or an absent
// entry would be reported as out of range.
const FloatOption kFloats[] = {
    {"opt.touchLook", &PlayerOptions::touchLook, 0.05f, 10.0f},
    {"opt.touchScopedLook", &PlayerOptions::touchScopedLook, 0.05f, 10.0f},
    {"opt.mouseLook", &PlayerOptions::mouseLook, 0.05f, 10.0f},
    {"opt.mouseScopedLook", &PlayerOptions::mouseScopedLook, 0.05f, 10.0f},
    {"opt.padLook", &PlayerOptions::padLook, 0.05f, 10.0f},
    {"opt.padScopedLook", &PlayerOptions::padScopedLook, 0.05f, 10.0f},
    {"opt.fieldOfView", &PlayerOptions::fieldOfView, 40.0f, 110.0f},
    {"opt.musicVolume", &PlayerOptions::musicVolume, 0.0f, 1.0f},
    {"opt.effectsVolume", &PlayerOptions::effectsVolume, 0.0f, 1.0f},
    {"opt.voiceVolume", &PlayerOptions::voiceVolume, 0.0f, 1.0f},
    {"opt.hudScale", &PlayerOptions::hudScale, 0.5f, 2.0f},
    {"opt.hudOpacity", &PlayerOptions::hudOpacity, 0.1f, 1.0f},
    {"opt.touchScale", &PlayerOptions::touchScale, 0.5f, 2.0f},
    {"opt.touchOpacity", &PlayerOptions::touchOpacity, 0.0f, 1.0f},
    {"opt.masterVolume", &PlayerOptions::masterVolume, 0.0f, 1.0f},
    {"opt.brightness", &PlayerOptions::brightness, 0.5f, 2.0f},
    {"opt.padDeadZone", &PlayerOptions::padDeadZone, 0.05f, 0.6f},
};
const FlagOption kFlags[] = {
    {"opt.invertLook", &PlayerOptions::invertLook},
    {"opt.fullscreen", &PlayerOptions::fullscreen},
    {"opt.vsync", &PlayerOptions::vsync},
    {"opt.simulatedAds", &PlayerOptions::simulatedAds},
};
// The lower bounds let the special values through: 0 for no frame cap, 0 by 0 for the desktop's
// size and -1 for no preset chosen yet.
const IntOption kInts[] = {
    {"opt.frameCap", &PlayerOptions::frameCap, 0, 1000},
    {"opt.quality", &PlayerOptions::quality, -1, static_cast<int>(GraphicsQuality::Custom)},
    {"opt.display", &PlayerOptions::display, 0, 63},
    {"opt.fullscreenWidth", &PlayerOptions::fullscreenWidth, 0, 16384},
    {"opt.fullscreenHeight", &PlayerOptions::fullscreenHeight, 0, 16384},
};
const CustomOption<float> kCustomFloats[] = {
    {"opt.renderScale", &GraphicsSettings::renderScale, 0.5f, 1.0f},
    {"opt.drawDistance", &GraphicsSettings::drawDistance, 100.0f, 2000.0f},
};
const CustomOption<int> kCustomInts[] = {{"opt.detail", &GraphicsSettings::detail, 0, 2}};
const CustomOption<bool> kCustomFlags[] = {
    {"opt.shadows", &GraphicsSettings::shadows, false, true},
    {"opt.effects", &GraphicsSettings::effects, false, true},
};

struct Preset {
    GraphicsQuality quality;
    const char* name;
    GraphicsSettings settings;
};
// Low draws a view of half the size with coarse distant meshes and no effects; High is the full
// picture. Medium draws at full size (on a software rasteriser stretching a smaller view costs a
// full-screen pass, more than a slightly smaller view saves) without the sun's shadows: reading the
// shadow map is a fifth of a level's frame there, what keeps a two-core machine from 60 frames.
const Preset kPresets[] = {
    {GraphicsQuality::Low, "low", {false, 0.5f, 250.0f, 0, false}},
    {GraphicsQuality::Medium, "medium", {false, 1.0f, 400.0f, 1, true}},
    {GraphicsQuality::High, "high", {true, 1.0f, 800.0f, 2, true}},
    {GraphicsQuality::Custom, "custom", {true, 1.0f, 800.0f, 2, true}},
};

// Kept apart from PlayerOptions, so save does not store it, and neither reload nor resetToDefaults
// clears it.
std::optional<GraphicsQuality>& sessionQualitySlot() {
    static std::optional<GraphicsQuality> quality;
    return quality;
}

PlayerOptions& instance() {
    static PlayerOptions options;
    return options;
}
bool& loaded() {
    static bool done = false;
    return done;
}

template <class T>
T inRange(const char* key, T v, T min, T max, T def) {
    // Tests for being inside the range, so a NaN fails too and becomes the default. A stored field
    // of view of 120 is outside 40 to 110 and reads as 60, while exactly 110 is kept.
    if (v >= min && v <= max) return v;
    Debug::error(std::string("settings: ") + key + " = " + std::to_string(v) + " is out of range; using " +
                 std::to_string(def));
    return def;
}

float readFloat(const char* key, float min, float max, float def) {
    return inRange(key, Store::getFloat(key, def), min, max, def);
}
int readInt(const char* key, int min, int max, int def) { return inRange(key, Store::getInt(key, def), min, max, def); }

}  // namespace

PlayerOptions& PlayerOptions::current() {
    if (!loaded()) reload();
    return instance();
}

void PlayerOptions::reload() {
    // A fresh object supplies the defaults, so an option absent from the store goes back to its
    // default instead of keeping the value in memory.
    const PlayerOptions defaults;
    // Taken directly, because current would call reload again without end while nothing is loaded.
    PlayerOptions& o = instance();
    for (const FloatOption& f : kFloats) o.*f.member = readFloat(f.key, f.min, f.max, defaults.*f.member);
    // Flags are stored as integers and any value but 0 reads as true, so they need no range check.
    for (const FlagOption& f : kFlags) o.*f.member = Store::getInt(f.key, defaults.*f.member ? 1 : 0) != 0;
    for (const IntOption& f : kInts) o.*f.member = readInt(f.key, f.min, f.max, defaults.*f.member);
    for (const auto& f : kCustomFloats)
        o.custom.*f.member = readFloat(f.key, f.min, f.max, defaults.custom.*f.member);
    for (const auto& f : kCustomInts) o.custom.*f.member = readInt(f.key, f.min, f.max, defaults.custom.*f.member);
    for (const auto& f : kCustomFlags)
        o.custom.*f.member = Store::getInt(f.key, defaults.custom.*f.member ? 1 : 0) != 0;
    loaded() = true;
}

// Values are written as they stand; the range check comes when they are read back. Key bindings
// are not written here, since KeyBindings stores each one as it changes.
void PlayerOptions::save() const {
    for (const FloatOption& f : kFloats) Store::setFloat(f.key, this->*f.member);
    for (const FlagOption& f : kFlags) Store::setInt(f.key, this->*f.member ? 1 : 0);
    for (const IntOption& f : kInts) Store::setInt(f.key, this->*f.member);
    for (const auto& f : kCustomFloats) Store::setFloat(f.key, custom.*f.member);
    for (const auto& f : kCustomInts) Store::setInt(f.key, custom.*f.member);
    for (const auto& f : kCustomFlags) Store::setInt(f.key, custom.*f.member ? 1 : 0);
}

void PlayerOptions::resetToDefaults() {
    // The keys go first, because the bindings' reload below reads the store and would otherwise
    // bring the old ones back.
    for (const std::string& key : storedKeys()) Store::deleteKey(key);
    instance() = PlayerOptions{};
    loaded() = true;
    KeyBindings::get().reload();
}

float PlayerOptions::lookSensitivity(LookDevice device, bool scoped) const {
    switch (device) {
        case LookDevice::Touch:
            return scoped ? touchScopedLook : touchLook;
        case LookDevice::Mouse:
            return scoped ? mouseScopedLook : mouseLook;
        case LookDevice::Controller:
            return scoped ? padScopedLook : padLook;
    }
    return 1.0f;
}

float PlayerOptions::volumeFor(const std::string& clip) const {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // "music_menu" with master 0.5 and music 0.8 gets 0.4, while "my_music_menu" falls through to
    // the effects volume.
    if (clip.rfind("music_", 0) == 0) return masterVolume * musicVolume;
    if (clip.rfind("voice_", 0) == 0) return masterVolume * voiceVolume;
    return masterVolume * effectsVolume;
}

GraphicsSettings graphicsPreset(GraphicsQuality quality) {
    for (const Preset& p : kPresets)
        if (p.quality == quality) return p.settings;
    // Row 1 is Medium, so reordering the table would change what a value without a row gets.
    return kPresets[1].settings;
}

const char* graphicsQualityName(GraphicsQuality quality) {
    for (const Preset& p : kPresets)
        if (p.quality == quality) return p.name;
    return "medium";
}

// The match is exact, case included: "High" is refused, and `out` then keeps its value.
bool parseGraphicsQuality(const std::string& name, GraphicsQuality& out) {
    for (const Preset& p : kPresets)
        if (name == p.name) {
            out = p.quality;
            return true;
        }
    return false;
}

GraphicsSettings PlayerOptions::graphics() const {
    // Comes first, so a preset for this run wins even over the player's stored custom settings.
    if (std::optional<GraphicsQuality> run = sessionQualitySlot()) return graphicsPreset(*run);
    if (quality == static_cast<int>(GraphicsQuality::Custom)) return custom;
    // Has to precede the cast below, since -1 is no GraphicsQuality. A stored 2 passes on and
    // becomes High.
    if (quality < 0) return graphicsPreset(GraphicsQuality::Medium);
    return graphicsPreset(static_cast<GraphicsQuality>(quality));
}

void PlayerOptions::setSessionQuality(std::optional<GraphicsQuality> quality) { sessionQualitySlot() = quality; }

std::optional<GraphicsQuality> PlayerOptions::sessionQuality() { return sessionQualitySlot(); }

// resetToDefaults deletes just these keys, so an option left out here would survive the reset in
// the store and return on the next reload.
std::vector<std::string> PlayerOptions::storedKeys() {
    std::vector<std::string> keys;
    for (const FloatOption& f : kFloats) keys.push_back(f.key);
    for (const FlagOption& f : kFlags) keys.push_back(f.key);
    for (const IntOption& f : kInts) keys.push_back(f.key);
    for (const auto& f : kCustomFloats) keys.push_back(f.key);
    for (const auto& f : kCustomInts) keys.push_back(f.key);
    for (const auto& f : kCustomFlags) keys.push_back(f.key);
    for (const std::string& k : KeyBindings::storedKeys()) keys.push_back(k);
    return keys;
}

}  // namespace o17
