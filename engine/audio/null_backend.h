// SPDX-License-Identifier: MIT
// Engine-internal: the audio output without a device (CI, headless). Nothing is heard; each voice
// keeps the state a device would have: a clip sounds for its length in game time (forever when
// looping), one-shots likewise, and the global pause stops the clock of every voice.
#pragma once

#include "engine/audio/audio_backend.h"

#include <unordered_map>
#include <vector>

namespace o17::audio {

class NullBackend : public AudioBackend {
public:
    bool hasDevice() const override { return false; }
    int openVoice() override;
    void closeVoice(int voice) override;
    void play(int voice, const std::string& clip, const VoiceSettings& s) override;
    void playOneShot(int voice, const std::string& clip, float volumeScale, const VoiceSettings& s) override;
    void stop(int voice) override;
    void pause(int voice) override;
    bool isPlaying(int voice) const override;
    void update(int voice, const VoiceSettings& s) override;
    void setListener(const ListenerState& l) override { listener_ = l; }
    void setPaused(bool paused) override;

    /// Seconds of game time that have passed outside the global pause.
    double clock() const;
    /// The gain the voice would be heard at now (tests; 0 for an unknown voice).
    float gain(int voice) const;

private:
    struct Voice {
        bool playing = false;
        bool loop = false;
        bool held = false;     ///< paused by the source
        double startedAt = 0;  ///< on the clock
        double length = 0;
        std::vector<double> oneShotEnds;  ///< on the clock
        VoiceSettings settings;
    };
    Voice* find(int voice);
    const Voice* find(int voice) const;

    std::unordered_map<int, Voice> voices_;
    int nextId_ = 1;
    bool paused_ = false;
    double pausedSince_ = 0;  ///< game time the pause began
    double pausedTotal_ = 0;  ///< game seconds spent paused before that
    ListenerState listener_;
};

}  // namespace o17::audio
