// SPDX-License-Identifier: MIT
// Implements the audio output on an OpenAL device.
#include "engine/audio/openal_backend.h"

#include "engine/audio/clip_bank.h"
#include "engine/audio/spatial.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace o17::audio {

namespace {

/// Opens the default device without the audio libraries' own probe messages on the terminal (a
/// machine without a sound card gets a page of them): their log level is lowered unless the user
/// set one, and what they still print while probing goes nowhere. The game says itself whether
/// sound is on.
ALCdevice* openDefaultDeviceQuietly() {
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    // Anything already buffered for stderr must reach the terminal before the descriptor is
    // switched, or it would be flushed into /dev/null.
    std::fflush(stderr);
    int saved = dup(STDERR_FILENO);
    int sink = open("/dev/null", O_WRONLY);
    // Redirects only when a copy of the old descriptor exists, since otherwise stderr could not be
    // put back. The switch is process-wide: whatever other threads print meanwhile is lost too.
    if (saved >= 0 && sink >= 0) dup2(sink, STDERR_FILENO);
    ALCdevice* device = alcOpenDevice(nullptr);
    if (saved >= 0 && sink >= 0) dup2(saved, STDERR_FILENO);
    if (sink >= 0) close(sink);
    if (saved >= 0) close(saved);
    return device;
}

}  // namespace

// On success the returned object owns device and context; on each failure path whatever was
// already created is released here, the context before its device.
std::unique_ptr<OpenAlBackend> OpenAlBackend::open(std::string& error) {
    ALCdevice* device = openDefaultDeviceQuietly();
    if (!device) {
        error = "no audio device could be opened";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        error = "the audio device gave no context";
        return nullptr;
    }
    // Distance attenuation is ours (the same curve the null output reports); OpenAL pans and
    // applies Doppler on listener-relative positions.
    alDistanceModel(AL_NONE);
    alDopplerFactor(1.0f);
    // The OpenAL listener stays at the origin and at rest, because apply() passes positions and
    // velocities already relative to listener_.
    alListener3f(AL_POSITION, 0, 0, 0);
    alListener3f(AL_VELOCITY, 0, 0, 0);
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(device, context));
}

// Order matters: OpenAL refuses to delete a buffer still attached to a source, so the sources go
// first, and a context has to stop being current before it is destroyed.
OpenAlBackend::~OpenAlBackend() {
    for (auto& [id, v] : voices_) {
        for (OneShot& o : v.oneShots) alDeleteSources(1, &o.source);
        alDeleteSources(1, &v.source);
    }
    for (auto& [name, b] : buffers_) alDeleteBuffers(1, &b);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

// Uploads a clip on first use and shares the buffer between all voices afterwards. Returns 0,
// which is no buffer in OpenAL, when the clip has no PCM; that result is not cached.
unsigned OpenAlBackend::buffer(const std::string& clip) {
    auto it = buffers_.find(clip);
    if (it != buffers_.end()) return it->second;
    const synth::Pcm* pcm = clipPcm(clip);
    if (!pcm) return 0;
    std::vector<int16_t> samples = pcm->toInt16();
    ALuint b = 0;
    alGenBuffers(1, &b);
    // The size is in bytes: 22050 samples make 44100. OpenAL copies the data, so the local vector
    // may go. Mono matters, since multi-channel buffers are not placed in space.
    alBufferData(b, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(int16_t)),
                 pcm->sampleRate);
    return buffers_[clip] = b;
}

// Ids count up from 1 and are not reused, so a stale id finds no voice instead of somebody else's.
int OpenAlBackend::openVoice() {
    Voice v;
    alGenSources(1, &v.source);
    voices_[nextId_] = v;
    return nextId_++;
}

void OpenAlBackend::closeVoice(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    for (OneShot& o : it->second.oneShots) alDeleteSources(1, &o.source);
    alDeleteSources(1, &it->second.source);
    voices_.erase(it);
}

// Sole path by which settings and the listener's state reach a source. setListener() only stores
// its argument, so a moved listener is heard once update() runs for the voice.
void OpenAlBackend::apply(unsigned source, const VoiceSettings& s, float volumeScale) const {
    Vec3 toSource = s.position - listener_.position;
    float distance = math::length(toSource);
    alSourcef(source, AL_GAIN, sourceGain(s, distance) * volumeScale);
    alSourcef(source, AL_PITCH, std::clamp(s.pitch, 0.01f, 8.0f));
    alSourcei(source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    // Our axes (x right, y up, z forward) into OpenAL's listener space (z backward).
    Quat toListener = glm::inverse(listener_.rotation);
    // Only the direction is passed on, at unit length, as the gain already holds the distance. On
    // top of the listener there is no direction, so straight ahead stands in.
    Vec3 dir = distance > 1e-4f ? toListener * (toSource / distance) : Vec3(0, 0, 1);
    float blend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
    // Blend 0 puts the sound straight ahead, 1 in its true direction. A source at the right, (1,
    // 0, 0), with blend 0.5 gives (0.5, 0, 0.5), which is 45 degrees to the right once normalised.
    Vec3 placed = math::normalized(math::lerp(Vec3(0, 0, 1), dir, blend));
    if (math::length(placed) < 1e-4f) placed = Vec3(0, 0, 1);
    alSource3f(source, AL_POSITION, placed.x, placed.y, -placed.z);
    // Scaled by the blend as well, so a sound with blend 0 gets no Doppler shift however fast it
    // moves.
    Vec3 relVel = toListener * (s.velocity - listener_.velocity) * (s.dopplerLevel * blend);
    alSource3f(source, AL_VELOCITY, relVel.x, relVel.y, -relVel.z);
}

// Under the global pause the source is played and paused at once: setPaused(false) resumes only
// sources in the paused state, so one never started would stay silent.
void OpenAlBackend::start(unsigned source) {
    alSourcePlay(source);
    if (paused_) alSourcePause(source);
}

void OpenAlBackend::play(int voice, const std::string& clip, const VoiceSettings& s) {
    auto it = voices_.find(voice);
    ALuint b = buffer(clip);
    // Leaves before the stop below, so a clip without a buffer does not cut off what the voice is
    // playing.
    if (it == voices_.end() || !b) return;
    Voice& v = it->second;
    // OpenAL rejects a new buffer on a playing or paused source.
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(b));
    v.held = false;
    apply(v.source, s, 1.0f);
    start(v.source);
}

// Each shot gets a source of its own, so shots overlap one another and the voice's main clip.
void OpenAlBackend::playOneShot(int voice, const std::string& clip, float volumeScale, const VoiceSettings& s) {
    auto it = voices_.find(voice);
    ALuint b = buffer(clip);
    if (it == voices_.end() || !b) return;
    Voice& v = it->second;
    dropFinishedOneShots(v);
    OneShot o{0, volumeScale};
    alGenSources(1, &o.source);
    alSourcei(o.source, AL_BUFFER, static_cast<ALint>(b));
    VoiceSettings once = s;
    // A looping shot would never finish, so dropFinishedOneShots() would never free its source.
    once.loop = false;
    apply(o.source, once, volumeScale);
    start(o.source);
    v.oneShots.push_back(o);
}

void OpenAlBackend::stop(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    alSourceStop(it->second.source);
    it->second.held = false;
    for (OneShot& o : it->second.oneShots) alDeleteSources(1, &o.source);
    it->second.oneShots.clear();
}

void OpenAlBackend::pause(int voice) {
    auto it = voices_.find(voice);
    // Holds the main clip only; one-shots play on. During the global pause a paused clip still
    // counts as sounding, so it can become held and then stays silent when the pause ends.
    if (it == voices_.end() || !sounding(it->second.source)) return;
    alSourcePause(it->second.source);
    it->second.held = true;
}

bool OpenAlBackend::sounding(unsigned source) const {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // Under the global pause a held sound is still one that plays.
    return state == AL_PLAYING || (paused_ && state == AL_PAUSED);
}

bool OpenAlBackend::isPlaying(int voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    const Voice& v = it->second;
    // The held test is needed because sounding() also accepts a paused source while the global
    // pause is on.
    if (!v.held && sounding(v.source)) return true;
    return std::any_of(v.oneShots.begin(), v.oneShots.end(), [this](const OneShot& o) { return sounding(o.source); });
}

void OpenAlBackend::dropFinishedOneShots(Voice& v) {
    std::erase_if(v.oneShots, [this](OneShot& o) {
        if (sounding(o.source)) return false;
        alDeleteSources(1, &o.source);
        return true;
    });
}

void OpenAlBackend::update(int voice, const VoiceSettings& s) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    apply(v.source, s, 1.0f);
    dropFinishedOneShots(v);
    for (OneShot& o : v.oneShots) {
        VoiceSettings once = s;
        once.loop = false;
        apply(o.source, once, o.volumeScale);
    }
}

void OpenAlBackend::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    for (auto& [id, v] : voices_) {
        std::vector<ALuint> sources;
        // A held clip is left out, so ending the global pause does not wake it.
        if (!v.held) sources.push_back(v.source);
        for (OneShot& o : v.oneShots) sources.push_back(o.source);
        for (ALuint src : sources) {
            ALint state = AL_STOPPED;
            alGetSourcei(src, AL_SOURCE_STATE, &state);
            if (paused && state == AL_PLAYING) alSourcePause(src);
            // Playing a stopped source would restart it from the beginning, hence the test for the
            // paused state.
            if (!paused && state == AL_PAUSED) alSourcePlay(src);
        }
    }
}

}  // namespace o17::audio
