// SPDX-License-Identifier: MIT
// The survival mode's kill counter texts.
#include "combat/survival_screens.h"

#include "common/level_session.h"
#include "common/scene_switch.h"

#include <string>

namespace o17 {

// Refreshes the survival counter labels from `killEnemycount` on every frame of survival mode. The
// count is not changed here: other code raises it, reaching the object through `instance`, and the
// next update shows it.
Handle<Survival_Screens> Survival_Screens::instance;

void Survival_Screens::onStart() { instance = this; }

void Survival_Screens::onUpdate() {
    // Outside survival mode the labels keep the texts the scene gave them.
    if (!level_session::isSurvival()) return;
    // The total is a fixed word, not a number. It is written again each frame, so any other text
    // put on these labels in survival mode is replaced.
    for (const Handle<Text>* total : {&toallenemyforScreen, &toallenemyforScreen1, &toallenemyforScreen2})
        showText(*total, "Randoms");
    // Converted once, so the three labels show the same count within a frame.
    const std::string kills = std::to_string(killEnemycount);
    for (const Handle<Text>* shown : {&KilEnemyShows, &KilEnemyShows1, &KilEnemyShows2}) showText(*shown, kills);
}

void Survival_Screens::bind(TypeBuilder<Survival_Screens>& t) {
    t.field("toallenemyforScreen", &Survival_Screens::toallenemyforScreen)
        .field("toallenemyforScreen1", &Survival_Screens::toallenemyforScreen1)
        .field("toallenemyforScreen2", &Survival_Screens::toallenemyforScreen2)
        .state("killEnemycount", &Survival_Screens::killEnemycount)
        .field("KilEnemyShows", &Survival_Screens::KilEnemyShows)
        .field("KilEnemyShows1", &Survival_Screens::KilEnemyShows1)
        .field("KilEnemyShows2", &Survival_Screens::KilEnemyShows2)
        .field("instance", &Survival_Screens::instance);
}

}  // namespace o17
