// SPDX-License-Identifier: MIT
// Engine-internal: the audio output in use and the per-frame sync of sources and listener.
#pragma once

#include "engine/audio/audio_backend.h"

#include <functional>
#include <map>
#include <string>

namespace o17 {

class AudioSource;

/// Chooses the output: with `withDevice`, OpenAL on the default device (falling back to the null
/// output, with a log line, when there is none); without, the null output. Calling it again
/// replaces the output (sources made before keep working on the new one only once they play again).
void initAudio(bool withDevice);

namespace audio {

/// The output in use (the null output until `initAudio` chose another).
AudioBackend& backend();
/// Sources that are enabled; their place and settings go to the output once a frame.
void addLiveSource(AudioSource* s);
void removeLiveSource(AudioSource* s);
/// Settings of a source as the output wants them (position and velocity included).
VoiceSettings settingsOf(const AudioSource& s);
/// Scales each source's volume by `gain` of it (the players' music, effects and voice volumes,
/// set by the window); unset, every source plays at its own volume.
void setVolumeGain(std::function<float(const AudioSource&)> gain);

/// How often each clip was started (played or as a one-shot) since the last `clearStartedClips`,
/// with or without a device: what a scripted run checks was heard.
const std::map<std::string, int>& startedClips();
void noteClipStarted(const std::string& clip);
void clearStartedClips();

}  // namespace audio
}  // namespace o17
