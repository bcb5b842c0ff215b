// The sniper target reached by the hit receivers and by the weapon hit rule's "Enemy" row.
#pragma once

#include "combat/damage_target.h"

namespace o17 {

class DamageManager : public DamageTarget<DamageManager> {
public:
    /// A kill by a hit shows only the enemies-total label; the three killed labels wait for the frame.
    static constexpr bool kHitKillShowsKilledLabels = false;
    /// A kill found by the frame check shows the killed labels and pays the coin award.
    static constexpr bool kFrameKillPays = true;
};

}  // namespace o17
