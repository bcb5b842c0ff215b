// SPDX-License-Identifier: MIT
// Implements the global audio pause, kept in the core so that it works without an audio backend.
#include "engine/core/audio_pause.h"

#include "platform/audio.h"

namespace o17 {
namespace {
bool g_paused = false;
std::function<void(bool)>& listener() {
    static std::function<void(bool)> l;
    return l;
}
}  // namespace

void setAudioPauseListener(std::function<void(bool paused)> l) { listener() = std::move(l); }

namespace Audio {
void setPaused(bool paused) {
    if (g_paused == paused) return;
    g_paused = paused;
    if (listener()) listener()(paused);
}
bool paused() { return g_paused; }
}  // namespace Audio

}  // namespace o17
