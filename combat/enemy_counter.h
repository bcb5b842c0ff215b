// SPDX-License-Identifier: MIT
// The enemies-left counters: how many of a level's enemies are left, shown on the level's screens,
// and the level's completion when none is. `EnemyLeft` and `NewEnemyLef` are this one body with
// their own `instance`; each decides in its own way when the level is won (`Self::askForCompletion`).
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"
#include "platform/ui.h"

#include <vector>

namespace o17 {

template <class Self>
class EnemyCounter : public Behaviour {
public:
    int enemiesLeft = 0;
    bool killedAllEnemies = false;
    std::vector<ObjectRef> enemies;
    int enterTotalEnimes = 0;         ///< the level's total of enemies
    Handle<Text> finalEnemyShowText;  ///< "left/total"
    int myenemiesleft = 0;            ///< lowered by 1 at each enemy's death
    Handle<Text> toallenemyforScreen, toallenemyforScreen1, toallenemyforScreen2;
    int killEnemycount = 0;
    Handle<Text> KilEnemyShows, KilEnemyShows1, KilEnemyShows2;
    static inline Handle<Self> instance;

    static void bind(TypeBuilder<Self>& t);

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

private:
    /// Clamps the count at 0 and shows the killed and left counts.
    void showCounts();
};

}  // namespace o17
