// SPDX-License-Identifier: MIT
// What a round struck, for its puff and its sound: flesh (a character), the ground, or the surface
// its mesh says (a crate's wood, a car's metal, a rock's stone).
#pragma once

#include "platform/effects.h"
#include "platform/physics.h"

#include <string>

namespace o17::fps {

/// The surface of `collider`: flesh when it belongs to a damage taker; earth for a terrain; else
/// what the model it is part of or its mesh renderer says; hard when nothing says.
Effects::Surface surfaceOf(const Collider& collider);
/// The clip a round makes striking `surface`.
const std::string& hitSoundOf(Effects::Surface surface);

}  // namespace o17::fps
