// SPDX-License-Identifier: MIT
// Implements the audio output without a device, keeping the state a device would have.
#include "engine/audio/null_backend.h"

#include "engine/audio/clip_bank.h"
#include "engine/audio/spatial.h"
#include "platform/time.h"

#include <algorithm>

namespace o17::audio {

// Imitates playback by bookkeeping alone. Times are kept on this clock, game time minus the time
// spent in the global pause, so a pause freezes clips and one-shots alike: paused at 10 and
// resumed at 14, it reads 10 throughout and 11 at 15. Starting a sound records its start or end
// time, and isPlaying compares that with the clock, so nothing has to tick each frame. Calls
// naming an unknown voice do nothing.
double NullBackend::clock() const {
    double now = Time::time();
    double held = pausedTotal_ + (paused_ ? now - pausedSince_ : 0.0);
    return now - held;
}

NullBackend::Voice* NullBackend::find(int voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

const NullBackend::Voice* NullBackend::find(int voice) const { return const_cast<NullBackend*>(this)->find(voice); }

int NullBackend::openVoice() {
    voices_[nextId_] = Voice{};
    // Ids only grow, so a closed voice's id finds nothing instead of a later voice.
    return nextId_++;
}

void NullBackend::closeVoice(int voice) { voices_.erase(voice); }

void NullBackend::play(int voice, const std::string& clip, const VoiceSettings& s) {
    Voice* v = find(voice);
    if (!v) return;
    v->playing = true;
    v->held = false;
    v->loop = s.loop;
    v->startedAt = clock();
    v->length = clipSeconds(clip);
    v->settings = s;
}

void NullBackend::playOneShot(int voice, const std::string& clip, float, const VoiceSettings& s) {
    Voice* v = find(voice);
    if (!v) return;
    double now = clock();
    // Finished one-shots are forgotten here, so a source that fires all game keeps a short list.
    std::erase_if(v->oneShotEnds, [now](double end) { return end <= now; });
    v->oneShotEnds.push_back(now + clipSeconds(clip));
    v->settings = s;
}

void NullBackend::stop(int voice) {
    if (Voice* v = find(voice)) {
        v->playing = false;
        v->held = false;
        v->oneShotEnds.clear();
    }
}

void NullBackend::pause(int voice) {
    if (Voice* v = find(voice); v && v->playing) v->held = true;
}

bool NullBackend::isPlaying(int voice) const {
    const Voice* v = find(voice);
    if (!v) return false;
    double now = clock();
    // A held clip counts as silent and a looping one never runs out. If update turns looping off 5
    // s into a 2 s clip, it counts as finished at once.
    bool clipSounds = v->playing && !v->held && (v->loop || now - v->startedAt < v->length);
    bool oneShotSounds = std::any_of(v->oneShotEnds.begin(), v->oneShotEnds.end(), [now](double e) { return e > now; });
    return clipSounds || oneShotSounds;
}

void NullBackend::update(int voice, const VoiceSettings& s) {
    if (Voice* v = find(voice)) {
        v->settings = s;
        v->loop = s.loop;
    }
}

void NullBackend::setPaused(bool paused) {
    // Repeating the current state must change nothing: pausing at 10 and again at 12 would
    // otherwise move the start, and a resume at 14 would add 2 s instead of 4.
    if (paused == paused_) return;
    double now = Time::time();
    if (paused)
        pausedSince_ = now;
    else
        pausedTotal_ += now - pausedSince_;
    paused_ = paused;
}

float NullBackend::gain(int voice) const {
    const Voice* v = find(voice);
    if (!v) return 0.0f;
    return sourceGain(v->settings, math::distance(v->settings.position, listener_.position));
}

}  // namespace o17::audio
