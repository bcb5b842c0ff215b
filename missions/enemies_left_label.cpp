// SPDX-License-Identifier: MIT
// EnemiesLeftLabel: the soldiers still to kill.
#include "missions/enemies_left_label.h"

#include "common/scene_switch.h"

#include <algorithm>
#include <string>

namespace o17 {

void EnemiesLeftLabel::onUpdate() {
    const MissionAI* counting = director.get();
    // More deaths than were counted (a body counted twice) never show below none.
    showText(label, counting ? std::to_string(std::max(0, counting->enemiesToKill)) : std::string());
}

void EnemiesLeftLabel::bind(TypeBuilder<EnemiesLeftLabel>& t) {
    t.field("director", &EnemiesLeftLabel::director).field("label", &EnemiesLeftLabel::label);
}

}  // namespace o17
