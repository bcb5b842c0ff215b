// SPDX-License-Identifier: MIT
// The friend's health: its label, and the lost level when it is gone.
#include "combat/friend_health.h"

#include "common/level_session.h"
#include "common/scene_switch.h"
#include "platform/log.h"
#include "platform/scene.h"

#include <cstdio>
#include <string>

namespace o17 {

Handle<friendHealth> friendHealth::instance;

namespace {

constexpr float kRemoveDelay = 0.5f;

/// Up to seven significant digits, no trailing zeros: 100 lowered by 0.3 shows as "99.7".
std::string formatHealth(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    return buffer;
}

}  // namespace

void friendHealth::onStart() { instance = this; }

void friendHealth::onUpdate() {
    showText(friendhealth, formatHealth(health));
    if (health <= 0.0f) die();
}

void friendHealth::die() {
    // Runs every frame until the object is gone; the game manager ignores the repeated outcome.
    Debug::log("Firend Die");
    level_session::lose(level_session::kMedicDead);
    // The first request decides when the friend goes; asking again every frame would only pile up
    // requests while game time stands still behind the game-over panel.
    if (!removalRequested_) destroy(gameObject(), kRemoveDelay);
    removalRequested_ = true;
    health = 0.0f;
}

void friendHealth::bind(TypeBuilder<friendHealth>& t) {
    t.field("health", &friendHealth::health)
        .field("instance", &friendHealth::instance)
        .field("friendhealth", &friendHealth::friendhealth);
}

}  // namespace o17
