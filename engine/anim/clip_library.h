// SPDX-License-Identifier: MIT
// Engine-internal: the procedural clips of our models' named parts ("hips", "spine", "head",
// "arm_l", "arm_r", "leg_l", "leg_r", "weapon"), built once on first use.
#pragma once

#include "engine/anim/clip.h"

#include <string>
#include <vector>

namespace o17::anim {

/// The clip of that name, or null.
const Clip* findClip(const std::string& name);
/// Every clip, in library order.
const std::vector<Clip>& allClips();

}  // namespace o17::anim
