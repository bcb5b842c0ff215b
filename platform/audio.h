// Audio: the global pause here; audio sources and clips are declared with the audio backend.
#pragma once

namespace o17::Audio {

/// Pauses or resumes every audio source at once.
void setPaused(bool paused);
bool paused();

}  // namespace o17::Audio
