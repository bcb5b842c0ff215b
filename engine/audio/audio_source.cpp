// SPDX-License-Identifier: MIT
// Implements AudioSource (platform/audio.h): a sound emitter with its clip and its one-shots.
#include "platform/audio.h"

#include "engine/audio/audio_system.h"
#include "platform/scene.h"
#include "platform/log.h"

#include <algorithm>

namespace o17 {

// Drives one voice of the sound output on behalf of a scene component. Play and PlayOneShot check
// the clip name, open the voice if there is none yet, hand the backend a snapshot of the current
// settings and count the start. Enabling puts the source on the live list, through which later
// field changes reach the voice once a frame. Disabling silences the source but keeps its voice;
// destruction closes it.
AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::bind(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("spatialBlend", &AudioSource::spatialBlend)
        .field("minDistance", &AudioSource::minDistance)
        .field("maxDistance", &AudioSource::maxDistance)
        .field("dopplerLevel", &AudioSource::dopplerLevel)
        .field("rolloffMode", &AudioSource::rolloffMode)
        .field("bypassEffects", &AudioSource::bypassEffects)
        .field("bypassListenerEffects", &AudioSource::bypassListenerEffects)
        .field("bypassReverbZones", &AudioSource::bypassReverbZones)
        .field("mute", &AudioSource::mute)
        .op("Play", &AudioSource::Play)
        .op("PlayOneShot", &AudioSource::PlayOneShot)
        .op("Stop", &AudioSource::Stop)
        .op("Pause", &AudioSource::Pause);
}

// Opens the voice on demand: 0 means none yet, which works because backend ids start at 1. A
// source that never sounds takes no voice.
int AudioSource::openVoice() {
    if (!voice_) voice_ = audio::backend().openVoice();
    return voice_;
}

bool AudioSource::checkClip(const std::string& name) {
    if (AudioClips::exists(name)) return true;
    // An unset clip is silent by design; a misspelt one is reported once.
    if (!name.empty() && std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
        reported_.push_back(name);
        Debug::error("AudioSource on " + this->name() + ": no audio clip \"" + name + "\"");
    }
    return false;
}

void AudioSource::Play() {
    if (!checkClip(clip)) return;
    audio::backend().play(openVoice(), clip, audio::settingsOf(*this));
    audio::noteClipStarted(clip);
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
    if (!checkClip(clipName)) return;
    // A negative scale is clamped to 0; such a shot is still counted as started.
    audio::backend().playOneShot(openVoice(), clipName, std::max(0.0f, volumeScale), audio::settingsOf(*this));
    ++oneShots_;
    audio::noteClipStarted(clipName);
}

void AudioSource::PlayClipAtPoint(const std::string& clipName, const Vec3& position, float volume,
                                  float maxDistance) {
    if (!AudioClips::exists(clipName)) return;
    GameObject* carrier = createObject("OneShot " + clipName);
    carrier->transform().setPosition(position);
    auto* source = carrier->addComponent<AudioSource>();
    source->spatialBlend = 1.0f;
    source->rolloffMode = 1;
    source->maxDistance = maxDistance;
    source->PlayOneShot(clipName, volume);
    // Destroying the carrier closes its voice and would cut the sound, so removal waits for the
    // clip's length plus a tenth of a second: a 0.35 s clip keeps it for 0.45 s.
    destroy(carrier, AudioClips::length(clipName) + 0.1f);
}

void AudioSource::Stop() {
    if (voice_) audio::backend().stop(voice_);
}

void AudioSource::Pause() {
    if (voice_) audio::backend().pause(voice_);
}

bool AudioSource::isPlaying() const { return voice_ && audio::backend().isPlaying(voice_); }

void AudioSource::onEnable() {
    audio::addLiveSource(this);
    // Runs on every enable, so a source switched off and on again starts its clip from the
    // beginning.
    if (playOnAwake) Play();
}

void AudioSource::onDisable() {
    // A source switched off falls silent (the scenes switch music off this way).
    Stop();
    audio::removeLiveSource(this);
}

void AudioSource::onDestroy() {
    // The live list holds raw pointers, so the source must leave it before its memory goes.
    audio::removeLiveSource(this);
    if (voice_) audio::backend().closeVoice(voice_);
    voice_ = 0;
}

}  // namespace o17
