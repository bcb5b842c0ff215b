// SPDX-License-Identifier: MIT
// Engine-internal: the game's audio clips by name, synthesised on first use and kept.
//
//   "rifle_shot", "sniper_shot", "smg_shot", "footstep_1" .. "footstep_4", "button_click",
//   "bullet_hit", "explosion", "voice_stay_1", "voice_stay_2", "voice_follow_1", "voice_follow_2",
//   "voice_taunt_1" .. "voice_taunt_3", "voice_alert_1" .. "voice_alert_3", "voice_joke_1",
//   "music_action", "music_sniper"
#pragma once

#include "engine/audio/synth.h"

#include <string>
#include <vector>

namespace o17::audio {

/// The clip's samples (made on the first call), or null for an unknown name.
const synth::Pcm* clipPcm(const std::string& name);
/// Whether a clip of that name exists, answered without making it.
bool clipExists(const std::string& name);
/// The clip's length in seconds (0 for an unknown name), without making the clips whose length is
/// known beforehand.
float clipSeconds(const std::string& name);
/// Every clip name, in a fixed order.
const std::vector<std::string>& clipNames();

}  // namespace o17::audio
