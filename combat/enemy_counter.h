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

// `EnemyLeft`: the enemies-left counter of the NPC soldiers: the level is won in the first frame in
// which no active object tagged "Flesh" (a living enemy body) is left.
class EnemyLeft : public EnemyCounter<EnemyLeft> {
public:
    /// Collects this frame's "Flesh" objects into `enemies`; none left completes the level.
    void askForCompletion();
};

// `NewEnemyLef`: the enemies-left counter of the chasing gunmen: the level is won in a frame that
// starts with the count at exactly 0 (a count that went below 0 is clamped first and wins one frame
// later).
class NewEnemyLef : public EnemyCounter<NewEnemyLef> {
public:
    /// Counts the scene's `enemies` list; a count of 0 completes the level.
    void askForCompletion();
};

}  // namespace o17
