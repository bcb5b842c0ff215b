// SPDX-License-Identifier: MIT
// Implements the registration of the audio component types.
#include "engine/audio/register.h"

#include "platform/audio.h"
#include "platform/reflection.h"

namespace o17 {

void registerAudioTypes() {
    Registry& r = Registry::get();
    r.add<AudioSource>("AudioSource");
    r.add<AudioListener>("AudioListener");
}

}  // namespace o17
