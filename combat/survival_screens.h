// SPDX-License-Identifier: MIT
// The kill counter texts of survival mode: the total reads "Randoms", the kills count up.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"
#include "platform/ui.h"

namespace o17 {

class Survival_Screens : public Behaviour {
public:
    Handle<Text> toallenemyforScreen;
    Handle<Text> toallenemyforScreen1;
    Handle<Text> toallenemyforScreen2;
    /// Raised by one for each NPC that dies in survival mode.
    int killEnemycount = 0;
    Handle<Text> KilEnemyShows;
    Handle<Text> KilEnemyShows1;
    Handle<Text> KilEnemyShows2;
    /// The survival counter of the current scene.
    static Handle<Survival_Screens> instance;

    void onStart() override;
    void onUpdate() override;

    static void bind(TypeBuilder<Survival_Screens>& t);
};

}  // namespace o17
