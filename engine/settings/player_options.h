// The players' own settings (look sensitivity, field of view, volumes, HUD and touch-control size,
// display mode, key bindings), kept in the settings store under "opt." keys of their own so that
// no progress key is ever touched. docs/controls.md lists the keys.
#pragma once

#include <string>
#include <vector>

namespace o17 {

/// Which device a look movement came from: each has its own sensitivity, and a scoped one.
enum class LookDevice { Touch, Mouse, Controller };

struct PlayerOptions {
    float touchLook = 1.0f, touchScopedLook = 0.5f;
    float mouseLook = 1.0f, mouseScopedLook = 0.5f;
    float padLook = 1.0f, padScopedLook = 0.5f;
    bool invertLook = false;
    float fieldOfView = 60.0f;  ///< degrees; a camera of 60 degrees is drawn with this
    float musicVolume = 1.0f, effectsVolume = 1.0f, voiceVolume = 1.0f;
    float hudScale = 1.0f, hudOpacity = 1.0f;
    float touchScale = 1.0f, touchOpacity = 0.6f;
    bool fullscreen = false;
    bool vsync = true;
    int frameCap = 0;  ///< frames per second, 0 for none

    /// The options in use (loaded from the store on first use and by `reload`).
    static PlayerOptions& current();
    /// Reads every option from the store; absent or out-of-range values read as the defaults.
    static void reload();
    /// Writes every option to the store.
    void save() const;
    /// Back to the defaults: deletes the "opt." keys (key bindings included); progress stays.
    static void resetToDefaults();

    float lookSensitivity(LookDevice device, bool scoped) const;
    /// The players' volume for a source playing `clip`: music for "music_..." clips, voice for
    /// "voice_...", effects for everything else.
    float volumeFor(const std::string& clip) const;

    /// Every stored key name, for the docs and the reset.
    static std::vector<std::string> storedKeys();
};

}  // namespace o17
