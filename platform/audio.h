// SPDX-License-Identifier: MIT
// Audio: the global pause, audio sources and the listener, and the names of the game's clips.
// Clips are synthesised by the engine at start-up and named by text ("rifle_shot", "footstep_1",
// ...; the full list is in docs/animation-and-audio.md). Without an audio device every call works
// the same and reports its state; a clip then plays for its length in game time.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"

#include <string>
#include <vector>

namespace o17::Audio {

/// Pauses or resumes every audio source at once.
void setPaused(bool paused);
bool paused();

}  // namespace o17::Audio

namespace o17 {

/// A sound emitter on a scene object: one clip at a time with `Play`, any number of overlapping
/// one-shots with `PlayOneShot`. 3D sources (spatial blend 1) are heard from the listener's place.
class AudioSource : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    std::string clip;                    ///< name of the clip `Play` plays ("" = none)
    float volume = 1.0f;                 ///< 0 to 1
    float pitch = 1.0f;                  ///< playback rate (1 = as recorded)
    bool loop = false;                   ///< `Play` repeats the clip until stopped
    bool playOnAwake = false;            ///< play `clip` whenever the source is enabled
    float spatialBlend = 0.0f;           ///< 0 = heard the same everywhere (2D), 1 = fully positional (3D)
    float minDistance = 1.0f;            ///< metres within which the source is at full volume
    float maxDistance = 500.0f;          ///< metres at which the roll-off stops (linear: reaches silence)
    float dopplerLevel = 1.0f;           ///< 0 = no pitch shift from motion
    int rolloffMode = 0;                 ///< 0 logarithmic (min / distance), 1 linear between min and max
    bool bypassEffects = false;          ///< the mix has no effects, listener effects or reverb zones:
    bool bypassListenerEffects = false;  ///< these three flags are kept for the scenes and change
    bool bypassReverbZones = false;      ///< nothing audible
    bool mute = false;                   ///< plays on, silently

    /// Plays `clip` from its start (stopping what `Play` played before). An unknown clip is logged.
    void Play();
    /// Plays `clipName` once at `volume` × `volumeScale`, over whatever else the source plays.
    void PlayOneShot(const std::string& clipName, float volumeScale = 1.0f);
    /// Stops the clip and every one-shot.
    void Stop();
    /// Holds the clip where it is; `Play` starts it again from the beginning.
    void Pause();
    /// True while the clip or a one-shot is sounding (also while the global pause holds them).
    bool isPlaying() const;
    /// One-shots started on this source since it was made.
    int oneShotCount() const { return oneShots_; }
    /// Plays `clipName` once from `position` (world), heard in 3D within `maxDistance` metres: a
    /// short-lived object carries the sound and goes when the clip has ended.
    static void PlayClipAtPoint(const std::string& clipName, const Vec3& position, float volume = 1.0f,
                                float maxDistance = 120.0f);

    static void bind(TypeBuilder<AudioSource>& t);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    /// Engine use: the backend's voice of this source (0 until it first plays).
    int voice() const { return voice_; }

private:
    int openVoice();
    bool checkClip(const std::string& name);
    int voice_ = 0;
    int oneShots_ = 0;
    std::vector<std::string> reported_;  ///< unknown clip names already logged
};

/// Where the sounds are heard from: one per scene, on the main camera. Without one, sounds are
/// heard from the main camera, and without that from the world origin facing +Z.
class AudioListener : public Behaviour {
public:
    static void bind(TypeBuilder<AudioListener>& t);
    /// The listener in use: the one enabled last that is still enabled, or null.
    static AudioListener* active();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
};

/// The synthesised clips.
namespace AudioClips {
/// Length in seconds of the clip; 0 for an unknown name.
float length(const std::string& name);
bool exists(const std::string& name);
/// Every clip name.
std::vector<std::string> names();
}  // namespace AudioClips

}  // namespace o17
