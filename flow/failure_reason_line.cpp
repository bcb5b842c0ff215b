// SPDX-License-Identifier: MIT
// FailureReasonLine: the reason of a lost level on the game-over panel.
#include "flow/failure_reason_line.h"

#include "common/scene_switch.h"
#include "flow/game_manager.h"

namespace o17 {

void FailureReasonLine::onEnable() {
    GameManager* manager = GameManager::instance.get();
    showText(label, manager ? manager->failureReason() : std::string());
}

void FailureReasonLine::bind(TypeBuilder<FailureReasonLine>& t) { t.field("label", &FailureReasonLine::label); }

}  // namespace o17
