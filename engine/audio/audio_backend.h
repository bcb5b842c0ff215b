// SPDX-License-Identifier: MIT
// Engine-internal: what the audio sources ask of a sound output. Two implementations: OpenAL
// (a device plays the clips) and null (no device: clips "play" for their length in game time).
#pragma once

#include "platform/math.h"

#include <string>

namespace o17::audio {

/// Everything of a source that shapes how it sounds, refreshed every frame.
struct VoiceSettings {
    float volume = 1, pitch = 1;
    bool loop = false, mute = false;
    float spatialBlend = 0, minDistance = 1, maxDistance = 500, dopplerLevel = 1;
    int rolloffMode = 0;
    Vec3 position{0, 0, 0};
    Vec3 velocity{0, 0, 0};  ///< metres per second, world space
};

struct ListenerState {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 velocity{0, 0, 0};
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual bool hasDevice() const = 0;

    /// A new voice (one source's clip and its one-shots); ids start at 1.
    virtual int openVoice() = 0;
    virtual void closeVoice(int voice) = 0;
    /// Starts `clip` on the voice from its beginning, replacing the clip it played.
    virtual void play(int voice, const std::string& clip, const VoiceSettings& s) = 0;
    virtual void playOneShot(int voice, const std::string& clip, float volumeScale, const VoiceSettings& s) = 0;
    /// Stops the clip and the one-shots.
    virtual void stop(int voice) = 0;
    /// Holds the clip (not the one-shots) until the next play or stop.
    virtual void pause(int voice) = 0;
    virtual bool isPlaying(int voice) const = 0;
    /// Refreshes the voice's settings and place.
    virtual void update(int voice, const VoiceSettings& s) = 0;
    virtual void setListener(const ListenerState& l) = 0;
    /// The global pause: holds every voice, and starts new ones held.
    virtual void setPaused(bool paused) = 0;
};

}  // namespace o17::audio
