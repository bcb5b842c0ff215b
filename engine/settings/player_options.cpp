#include "engine/settings/player_options.h"

#include "engine/settings/key_bindings.h"
#include "platform/log.h"
#include "platform/store.h"

namespace o17 {
namespace {

struct FloatOption {
    const char* key;
    float PlayerOptions::*member;
    float min, max;
};
struct FlagOption {
    const char* key;
    bool PlayerOptions::*member;
};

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
    {"opt.touchOpacity", &PlayerOptions::touchOpacity, 0.1f, 1.0f},
};
const FlagOption kFlags[] = {
    {"opt.invertLook", &PlayerOptions::invertLook},
    {"opt.fullscreen", &PlayerOptions::fullscreen},
    {"opt.vsync", &PlayerOptions::vsync},
};
constexpr const char* kFrameCapKey = "opt.frameCap";
constexpr int kMaxFrameCap = 1000;

PlayerOptions& instance() {
    static PlayerOptions options;
    return options;
}
bool& loaded() {
    static bool done = false;
    return done;
}

float readFloat(const FloatOption& o, float def) {
    float v = Store::getFloat(o.key, def);
    if (v >= o.min && v <= o.max) return v;
    Debug::error(std::string("settings: ") + o.key + " = " + std::to_string(v) + " is out of range; using " +
                 std::to_string(def));
    return def;
}

int readFrameCap(int def) {
    int v = Store::getInt(kFrameCapKey, def);
    if (v >= 0 && v <= kMaxFrameCap) return v;
    Debug::error("settings: opt.frameCap = " + std::to_string(v) + " is out of range; using none");
    return def;
}

}  // namespace

PlayerOptions& PlayerOptions::current() {
    if (!loaded()) reload();
    return instance();
}

void PlayerOptions::reload() {
    const PlayerOptions defaults;
    PlayerOptions& o = instance();
    for (const FloatOption& f : kFloats) o.*f.member = readFloat(f, defaults.*f.member);
    for (const FlagOption& f : kFlags) o.*f.member = Store::getInt(f.key, defaults.*f.member ? 1 : 0) != 0;
    o.frameCap = readFrameCap(defaults.frameCap);
    loaded() = true;
}

void PlayerOptions::save() const {
    for (const FloatOption& f : kFloats) Store::setFloat(f.key, this->*f.member);
    for (const FlagOption& f : kFlags) Store::setInt(f.key, this->*f.member ? 1 : 0);
    Store::setInt(kFrameCapKey, frameCap);
}

void PlayerOptions::resetToDefaults() {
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
    if (clip.rfind("music_", 0) == 0) return musicVolume;
    if (clip.rfind("voice_", 0) == 0) return voiceVolume;
    return effectsVolume;
}

std::vector<std::string> PlayerOptions::storedKeys() {
    std::vector<std::string> keys;
    for (const FloatOption& f : kFloats) keys.push_back(f.key);
    for (const FlagOption& f : kFlags) keys.push_back(f.key);
    keys.push_back(kFrameCapKey);
    for (const std::string& k : KeyBindings::storedKeys()) keys.push_back(k);
    return keys;
}

}  // namespace o17
