// SPDX-License-Identifier: MIT
// Implements AudioListener (platform/audio.h): where the sounds are heard from.
#include "platform/audio.h"

#include <algorithm>
#include <vector>

namespace o17 {

namespace {
/// Enabled listeners, the latest last.
std::vector<AudioListener*>& enabledListeners() {
    static std::vector<AudioListener*> list;
    return list;
}
}  // namespace

void AudioListener::bind(TypeBuilder<AudioListener>&) {}

AudioListener* AudioListener::active() {
    auto& list = enabledListeners();
    return list.empty() ? nullptr : list.back();
}

void AudioListener::onEnable() {
    // Erasing first keeps one entry per listener and moves a re-enabled one to the end.
    std::erase(enabledListeners(), this);
    enabledListeners().push_back(this);
}

void AudioListener::onDisable() { std::erase(enabledListeners(), this); }
void AudioListener::onDestroy() { std::erase(enabledListeners(), this); }

}  // namespace o17
