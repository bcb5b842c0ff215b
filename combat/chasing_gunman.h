// SPDX-License-Identifier: MIT
// A chasing gunman: once the player is within `Chase_Distancee` it turns to the player, switches
// its animation to attacking and asks its class's gun for a shot, one second later, in every frame
// it spends in range. It does not move by itself: a `waypointsnew` on the same object walks it.
// The weapon hit rule takes 30 of its health per hit; at 0 or below it pays a coin award, plays its
// death, lowers the gunmen's enemies-left counter and is removed 5 s later.
//
// `chasenew2`, `chasenew3` and `chasenew4` are this one body with their own statics (`instance`,
// `anim`), so a scene holds one gunman of each class. What differs is tabled in each class:
//
//   class       gun          tag of the hit rule   on start also
//   chasenew2   enemyGun     "enemy1"              nothing
//   chasenew3   enemyGun1    "enemy2"              shows the stored score
//   chasenew4   enemyGun2    "enemy3"              nothing
#pragma once

#include "combat/gunman_gun.h"
#include "combat/missing_reference.h"
#include "combat/waypoint_route.h"
#include "platform/animation.h"
#include "platform/behaviour.h"
#include "platform/reflection.h"
#include "platform/ui.h"

#include <vector>

namespace o17 {

template <class Self>
class ChasingGunman : public Behaviour {
public:
    ObjectRef player;
    static inline Handle<Animator> anim;  ///< the animation controller of the class's last gunman
    float EnemyHealth = 100.0f;           ///< dead at 0 or below
    static inline Handle<Self> instance;  ///< the gunman of its class that started last
    Handle<waypointsnew> waypoint;
    float Chase_Distancee = 10.0f;        ///< the player is in range when strictly closer
    bool throgrennde = false;             ///< logs each firing routine started
    ObjectRef Enemy;                      ///< the gunman's own object, whose gunman is switched off at death
    std::vector<ObjectRef> scoreobjects;  ///< reward markers of the coin award, one shown at a time
    int curentindex = 0;
    int score = 0;  ///< the stored "score", reread every frame
    int currentscore = 0;
    Handle<Text> textScore;

    /// The coin award: another score object shown, then `Coinsadd`.
    void NewRandomObject();
    /// 100 to 199 coins and one diamond; then the gunman is switched off, so it dies once.
    void Coinsadd();
    /// One second after it starts, asks the class's gun for a shot.
    Routine firee();

    static void bind(TypeBuilder<Self>& t);

    void onStart() override;
    void onUpdate() override;

private:
    void die();
    void attack(const Vec3& target);
    void showScore();
    MissingReferenceLog missing_;
};

// The chasing gunman of class `chasenew2`, firing `enemyGun` (see `ChasingGunman`).
class chasenew2 : public ChasingGunman<chasenew2> {
public:
    using Gun = enemyGun;
    /// Tag of the colliders whose hits by the player's weapons take this gunman's health.
    static constexpr const char* kHitTag = "enemy1";
    static constexpr bool kShowsScoreOnStart = false;
};

// The chasing gunman of class `chasenew3`, firing `enemyGun1` (see `ChasingGunman`).
class chasenew3 : public ChasingGunman<chasenew3> {
public:
    using Gun = enemyGun1;
    /// Tag of the colliders whose hits by the player's weapons take this gunman's health.
    static constexpr const char* kHitTag = "enemy2";
    static constexpr bool kShowsScoreOnStart = true;
};

// The chasing gunman of class `chasenew4`, firing `enemyGun2` (see `ChasingGunman`).
class chasenew4 : public ChasingGunman<chasenew4> {
public:
    using Gun = enemyGun2;
    /// Tag of the colliders whose hits by the player's weapons take this gunman's health.
    static constexpr const char* kHitTag = "enemy3";
    static constexpr bool kShowsScoreOnStart = false;
};

}  // namespace o17
