// SPDX-License-Identifier: MIT
// The life of a sniper target: hits lower its hit points; at 0 it leaves a dead body posed like the
// living model, pays the coin award, scores on the distance board and completes the level.
//
// `DamageManager` and `DamageManager1` are this one body with their own `instance`; a scene with two
// targets reaches each through its own class. Their few differences are the constants of `Self`.
#pragma once

#include "combat/kill_state.h"
#include "platform/behaviour.h"
#include "platform/reflection.h"
#include "platform/ui.h"

#include <string>
#include <vector>

namespace o17 {

template <class Self>
class DamageTarget : public Behaviour {
public:
    ObjectRef Enemy;
    std::vector<ObjectRef> scoreobjects;  ///< reward markers, one shown at a time
    int curentindex = 0;
    int score = 0;  ///< mirror of the stored coin total
    int currentscore = 0;
    Handle<Text> textScore;
    std::vector<ObjectRef> deadbody;  ///< dead-body templates, by hit-part index (0 body, 2 head)
    std::vector<std::string> hitsound;
    int hp = 100;
    int Score = 10;               ///< base points for the distance board
    float distancedamage = 0.0f;  ///< distance of the last damaging shot
    KillState killState = KillState::dontKillMe;
    Handle<Text> toallenemyforScreen, toallenemyforScreen1, toallenemyforScreen2;
    Handle<Text> KilEnemyShows, KilEnemyShows1, KilEnemyShows2;
    Handle<Text> totalenemy;
    static inline Handle<Self> instance;  ///< the target that started last
    int suffix1 = 0;                      ///< hit-part index of the last four-argument hit

    /// Takes hit points; a target brought to 0 this way dies at its next frame check.
    void ApplyDamage(int damage, Vec3 velosity, float distance);
    /// Takes hit points and runs the kill at once when they run out.
    void ApplyDamage(int damage, Vec3 velosity, float distance, int suffix);
    /// Leaves the dead body for `suffix`, removes the target, then `AfterDead`.
    void Dead(int suffix);
    /// Gives the distance board its points: `Score`, five times for a head kill.
    void AfterDead(int suffix);
    /// Poses `dst` and its children, matched by name, like `src` and its children (world space).
    void CopyTransformsRecurse(ObjectRef src, ObjectRef dst);
    /// The coin award: another score object shown, then `Coinsadd`.
    void NewRandomObject();
    void Coinsadd();

    static void bind(TypeBuilder<Self>& t);

    void onStart() override;
    void onUpdate() override;

private:
    void killByDamage(int suffix);
    void killFoundByFrameCheck();
    void showKilledLabels();
    /// Copy of the dead-body template for `suffix` in the target's pose, or null when it has none.
    GameObject* makeDeadBody(int suffix);
    void removeTarget();
};

// The sniper target reached by the hit receivers and by the weapon hit rule's "Enemy" row.
class DamageManager : public DamageTarget<DamageManager> {
public:
    /// A kill by a hit shows only the enemies-total label; the three killed labels wait for the frame.
    static constexpr bool kHitKillShowsKilledLabels = false;
    /// A kill found by the frame check shows the killed labels and pays the coin award.
    static constexpr bool kFrameKillPays = true;
};

// The second sniper target of a scene, reached by the weapon hit rule's "Enemy1" row.
class DamageManager1 : public DamageTarget<DamageManager1> {
public:
    /// A kill by a hit shows the three killed labels as well as the enemies-total label.
    static constexpr bool kHitKillShowsKilledLabels = true;
    /// A kill found by the frame check neither shows the killed labels nor pays coins.
    static constexpr bool kFrameKillPays = false;
};

}  // namespace o17
