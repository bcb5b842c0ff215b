// SPDX-License-Identifier: MIT
// Implements the audio system: the output in use and the per-frame sync of sources and listener.
#include "engine/audio/audio_system.h"

#include "engine/audio/null_backend.h"
#include "engine/audio/openal_backend.h"
#include "engine/core/subsystem.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/time.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

namespace o17 {

namespace {

/// Once a frame, after drawing: the listener's and every live source's place go to the output.
class AudioSync : public Subsystem {
public:
    void present() override;
    std::vector<AudioSource*> live;
    /// Where each source was last frame (a hash map: a battle has a thousand sources).
    std::unordered_map<const AudioSource*, Vec3> lastPositions;
    Vec3 lastListener{0, 0, 0};
};

// The one record shared by the functions below. `paused` is kept beside the backend, not just
// inside it, so that it outlasts a change of output.
struct AudioState {
    std::unique_ptr<audio::AudioBackend> backend;
    AudioSync sync;
    bool paused = false;
    std::map<std::string, int> started;
};

// Built on first use with the null output, so backend() has something to return before initAudio
// runs. The pointer is not left empty afterwards, so the sync is registered just once; its address
// stays valid because the record is static.
AudioState& state() {
    static AudioState s;
    if (!s.backend) {
        s.backend = std::make_unique<audio::NullBackend>();
        addSubsystem(&s.sync);
    }
    return s;
}

// Speed from two successive positions: 0.1 m in a 0.02 s frame gives 5 m/s. A frame of zero
// length, as when time stands still, yields zero instead of a division by zero.
Vec3 velocityOf(const Vec3& now, const Vec3& before) {
    float dt = Time::deltaTime();
    return dt > 0 ? (now - before) / dt : Vec3(0, 0, 0);
}

void AudioSync::present() {
    audio::AudioBackend& out = audio::backend();
    audio::ListenerState l;
    // The scene's listener, else the main camera: the player hears what the player sees.
    Component* ears = AudioListener::active();
    if (!ears) ears = Camera::main();
    if (ears) {
        l.position = ears->transform().position();
        l.rotation = ears->transform().rotation();
    }
    l.velocity = velocityOf(l.position, lastListener);
    lastListener = l.position;
    out.setListener(l);
    for (AudioSource* s : live) {
        if (!s->voice()) continue;
        audio::VoiceSettings v = audio::settingsOf(*s);
        // Stores the position only for a source not seen before, which then gets zero velocity for
        // want of an earlier place. For a known source the old position survives here and must be
        // read before it is overwritten below.
        auto [last, first] = lastPositions.try_emplace(s, v.position);
        v.velocity = first ? Vec3(0, 0, 0) : velocityOf(v.position, last->second);
        last->second = v.position;
        out.update(s->voice(), v);
    }
}

}  // namespace

void initAudio(bool withDevice) {
    AudioState& s = state();
    std::unique_ptr<audio::AudioBackend> chosen;
    if (withDevice) {
        std::string error;
        chosen = audio::OpenAlBackend::open(error);
        if (!chosen) {
            Debug::log("audio: " + error);
            Debug::notice("sound is off");
        }
    }
    if (!chosen) chosen = std::make_unique<audio::NullBackend>();
    s.backend = std::move(chosen);
    // Carries a pause set earlier over to the new output.
    s.backend->setPaused(s.paused);
}

namespace audio {

// Fetch this anew for each use: initAudio destroys the object behind an earlier reference.
AudioBackend& backend() { return *state().backend; }

void addLiveSource(AudioSource* s) {
    auto& live = state().sync.live;
    // Adding a source twice keeps one entry, so it is updated once a frame.
    if (std::find(live.begin(), live.end(), s) == live.end()) live.push_back(s);
}

void removeLiveSource(AudioSource* s) {
    AudioSync& sync = state().sync;
    std::erase(sync.live, s);
    // Forgetting the position too keeps a source re-enabled elsewhere, or a new one at the same
    // address, from starting with a huge velocity.
    sync.lastPositions.erase(s);
}

namespace {
std::function<float(const AudioSource&)>& volumeGain() {
    static std::function<float(const AudioSource&)> gain;
    return gain;
}
}  // namespace

void setVolumeGain(std::function<float(const AudioSource&)> gain) { volumeGain() = std::move(gain); }

const std::map<std::string, int>& startedClips() { return state().started; }
void noteClipStarted(const std::string& clip) { ++state().started[clip]; }
void clearStartedClips() { state().started.clear(); }

VoiceSettings settingsOf(const AudioSource& s) {
    VoiceSettings v;
    // The gain is asked on each call, so a changed volume setting reaches live voices at the next
    // present. An unset function is skipped because calling an empty std::function throws.
    v.volume = volumeGain() ? s.volume * volumeGain()(s) : s.volume;
    v.pitch = s.pitch;
    v.loop = s.loop;
    v.mute = s.mute;
    v.spatialBlend = s.spatialBlend;
    v.minDistance = s.minDistance;
    v.maxDistance = s.maxDistance;
    v.dopplerLevel = s.dopplerLevel;
    v.rolloffMode = s.rolloffMode;
    // Velocity stays zero here; present fills it in, as it has the previous position.
    v.position = s.transform().position();
    return v;
}

}  // namespace audio

namespace Audio {

void setPaused(bool paused) {
    AudioState& s = state();
    s.paused = paused;
    s.backend->setPaused(paused);
}

bool paused() { return state().paused; }

}  // namespace Audio

}  // namespace o17
