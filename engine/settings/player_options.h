// SPDX-License-Identifier: MIT
// The players' own settings (look sensitivity, field of view, volumes, HUD and touch-control size,
// display mode, key bindings), kept in the settings store under "opt." keys of their own so that
// no progress key is ever touched. docs/controls.md lists the keys.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace o17 {

/// The graphics presets; Custom keeps the player's own choice of each setting.
enum class GraphicsQuality { Low = 0, Medium = 1, High = 2, Custom = 3 };

/// What the graphics presets set.
struct GraphicsSettings {
    bool shadows = true;
    float renderScale = 1.0f;     ///< the largest scale the 3D view is drawn at (0.5..1)
    float drawDistance = 600.0f;  ///< metres; farther meshes are not drawn (the fog hides the cut)
    int detail = 2;               ///< 0 coarse .. 2 fine: how soon distant meshes lose triangles
    bool effects = true;          ///< flashes, blasts and puffs
};

/// The settings of a preset; Custom has none of its own and reads as High.
GraphicsSettings graphicsPreset(GraphicsQuality quality);
/// "low", "medium", "high", "custom"; parsing is the reverse (false for another word).
const char* graphicsQualityName(GraphicsQuality quality);
bool parseGraphicsQuality(const std::string& name, GraphicsQuality& out);

/// Which device a look movement came from: each has its own sensitivity, and a scoped one.
enum class LookDevice { Touch, Mouse, Controller };

struct PlayerOptions {
    float touchLook = 1.0f, touchScopedLook = 0.5f;
    float mouseLook = 1.0f, mouseScopedLook = 0.5f;
    float padLook = 1.0f, padScopedLook = 0.5f;
    bool invertLook = false;
    float fieldOfView = 60.0f;  ///< degrees; a camera of 60 degrees is drawn with this
    float masterVolume = 1.0f;  ///< times each of the three below
    float musicVolume = 1.0f, effectsVolume = 1.0f, voiceVolume = 1.0f;
    float hudScale = 1.0f, hudOpacity = 1.0f;
    float touchScale = 1.0f, touchOpacity = 0.6f;  ///< opacity 0 never draws the touch controls
    /// The picture's gamma: above 1 brightens the darks, below darkens them (the UI too).
    float brightness = 1.0f;
    /// The share of a controller stick's travel that reads as rest.
    float padDeadZone = 0.2f;
    bool fullscreen = false;
    /// The display the window goes fullscreen on (SDL's index) and its mode there; 0 x 0 is the
    /// desktop's own size.
    int display = 0;
    int fullscreenWidth = 0, fullscreenHeight = 0;
    /// Play with the local simulated ad network (the phone experience); off, no placement is ever
    /// ready and every ad request is skipped.
    bool simulatedAds = false;
    bool vsync = true;
    int frameCap = 0;  ///< frames per second, 0 for none
    /// The graphics preset; -1 until one is chosen (the window picks one on the first start).
    int quality = -1;
    GraphicsSettings custom;  ///< used when `quality` is Custom

    /// The options in use (loaded from the store on first use and by `reload`).
    static PlayerOptions& current();
    /// Reads every option from the store; absent or out-of-range values read as the defaults.
    static void reload();
    /// Writes every option to the store.
    void save() const;
    /// Back to the defaults: deletes the "opt." keys (key bindings included); progress stays.
    static void resetToDefaults();

    float lookSensitivity(LookDevice device, bool scoped) const;
    /// The graphics settings in force: this run's `--quality` if given, else the stored preset (or
    /// the custom settings), Medium while none is chosen.
    GraphicsSettings graphics() const;
    /// A preset for this run only, never stored (`--quality`); nullopt goes back to the stored one.
    static void setSessionQuality(std::optional<GraphicsQuality> quality);
    static std::optional<GraphicsQuality> sessionQuality();
    /// The players' volume for a source playing `clip`: music for "music_..." clips, voice for
    /// "voice_...", effects for everything else.
    float volumeFor(const std::string& clip) const;

    /// Every stored key name, for the docs and the reset.
    static std::vector<std::string> storedKeys();
};

}  // namespace o17
