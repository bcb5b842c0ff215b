// SPDX-License-Identifier: MIT
// Engine-internal: the audio output on an OpenAL device. Loudness by distance is computed by us
// (engine/audio/spatial.h, so it matches the null output); OpenAL places each sound around the
// listener, shifts its pitch by relative motion (Doppler) and mixes.
#pragma once

#include "engine/audio/audio_backend.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace o17::audio {

class OpenAlBackend : public AudioBackend {
public:
    /// Opens the default device; null (with `error` set) when there is none.
    static std::unique_ptr<OpenAlBackend> open(std::string& error);
    ~OpenAlBackend() override;

    bool hasDevice() const override { return true; }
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

private:
    struct OneShot {
        unsigned source;
        float volumeScale;
    };
    struct Voice {
        unsigned source = 0;
        bool held = false;  ///< paused by its audio source
        std::vector<OneShot> oneShots;
    };
    OpenAlBackend(void* device, void* context) : device_(device), context_(context) {}
    unsigned buffer(const std::string& clip);
    void apply(unsigned source, const VoiceSettings& s, float volumeScale) const;
    void start(unsigned source);
    bool sounding(unsigned source) const;
    void dropFinishedOneShots(Voice& v);

    void* device_;
    void* context_;
    std::map<std::string, unsigned> buffers_;
    std::map<int, Voice> voices_;
    int nextId_ = 1;
    bool paused_ = false;
    ListenerState listener_;
};

}  // namespace o17::audio
