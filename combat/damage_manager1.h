// The second sniper target of a scene, reached by the weapon hit rule's "Enemy1" row.
#pragma once

#include "combat/damage_target.h"

namespace o17 {

class DamageManager1 : public DamageTarget<DamageManager1> {
public:
    /// A kill by a hit shows the three killed labels as well as the enemies-total label.
    static constexpr bool kHitKillShowsKilledLabels = true;
    /// A kill found by the frame check neither shows the killed labels nor pays coins.
    static constexpr bool kFrameKillPays = false;
};

}  // namespace o17
