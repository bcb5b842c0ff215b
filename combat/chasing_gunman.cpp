// SPDX-License-Identifier: MIT
// The chasing gunman's chase, attack and death, for the three gunman classes.
#include "combat/chasing_gunman.h"

#include "combat/coin_award.h"
#include "combat/enemy_counter.h"
#include "common/scene_switch.h"
#include "common/stored_keys.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/store.h"

namespace o17 {
namespace {

// The time between the "Dead" trigger and the object's removal, so the body stays in the scene for
// five seconds.
constexpr float kRemovalSeconds = 5.0f;
constexpr float kShotDelaySeconds = 1.0f;
/// Of the turn toward the player, per frame (not scaled by time).
constexpr float kTurnPerFrame = 0.1f;

}  // namespace

template <class Self>
void ChasingGunman<Self>::bind(TypeBuilder<Self>& t) {
    using C = ChasingGunman<Self>;
    t.field("player", &C::player)
        .field("anim", &C::anim)
        .field("EnemyHealth", &C::EnemyHealth)
        .field("instance", &C::instance)
        .field("waypoint", &C::waypoint)
        .field("Chase_Distancee", &C::Chase_Distancee)
        .field("throgrennde", &C::throgrennde)
        .field("Enemy", &C::Enemy)
        .field("scoreobjects", &C::scoreobjects)
        .state("curentindex", &C::curentindex)
        .state("score", &C::score)
        .state("currentscore", &C::currentscore)
        .field("textScore", &C::textScore)
        .op("NewRandomObject", &C::NewRandomObject)
        .op("Coinsadd", &C::Coinsadd)
        .op("firee", &C::firee);
}

template <class Self>
void ChasingGunman<Self>::onStart() {
    // The downcast holds because each gunman class derives from `ChasingGunman` of itself; `Self`
    // must keep to that pattern.
    instance = static_cast<Self*>(this);
    anim = gameObject()->template getComponentInChildren<Animator>();
    waypoint = getComponent<waypointsnew>();
    if constexpr (Self::kShowsScoreOnStart) showScore();
}

// Health is tested before anything else, so a gunman at zero neither turns nor attacks. The score
// is refreshed before the player is looked up, and so also without a player. The range test uses
// the full distance, height included, although the turn in `attack` is level.
template <class Self>
void ChasingGunman<Self>::onUpdate() {
    if (EnemyHealth <= 0.0f) return die();
    showScore();
    GameObject* target = player.get();
    if (!target) return missing_.report(*this, "player");
    Vec3 toPlayer = target->transform().position();
    if (math::distance(toPlayer, transform().position()) < Chase_Distancee)
        attack(toPlayer);
    else
        Debug::log("out of if");
}

// Meant to run once per gunman: `NewRandomObject` ends in `Coinsadd`, which disables this
// behaviour, while the rest of this call still runs through the trigger, the delayed removal and
// the counter. Without that switch-off, `onUpdate` would come back here and lower the counter
// again.
template <class Self>
void ChasingGunman<Self>::die() {
    Debug::log("Enemy Die");
    NewRandomObject();
    if (Animator* controller = anim.get()) controller->setTrigger("Dead");
    destroy(gameObject(), kRemovalSeconds);
    if (NewEnemyLef* counter = NewEnemyLef::instance.get()) counter->myenemiesleft -= 1;
}

template <class Self>
void ChasingGunman<Self>::attack(const Vec3& target) {
    Vec3 flat = target - transform().position();
    flat.y = 0.0f;
    // A player straight above or below leaves no level direction to face, so the rotation is kept.
    // Otherwise a tenth of the remaining angle is closed per frame: 90 degrees become 81, then
    // 72.9.
    if (math::length(flat) > 1e-6f)
        transform().setRotation(math::slerp(transform().rotation(), math::lookRotation(flat), kTurnPerFrame));
    Animator* controller = anim.get();
    if (controller) {
        controller->setBool("walk", false);
        controller->setBool("isattacking", true);
    }
    startRoutine(firee(), "firee");
    if (controller) controller->setBool("run", false);
    if (throgrennde) Debug::log("Couroutine Start");
}

template <class Self>
Routine ChasingGunman<Self>::firee() {
    co_await wait(kShotDelaySeconds);
    // The gun is looked up after the wait, not before it, so the shot goes to whichever instance
    // is set by then, or is dropped if there is none.
    if (typename Self::Gun* gun = Self::Gun::instance.get()) gun->Shoot();
    Debug::log("aaaaa");
}

template <class Self>
void ChasingGunman<Self>::NewRandomObject() {
    // An empty list is reported but does not end the method: the payout and the switch-off in
    // `Coinsadd` must happen either way.
    if (scoreobjects.empty()) missing_.report(*this, "score objects (scoreobjects)");
    coin_award::showRandomScoreObject(scoreobjects, curentindex);
    Coinsadd();
}

template <class Self>
void ChasingGunman<Self>::Coinsadd() {
    coin_award::addCoins(score, currentscore, textScore);
    GameObject* own = Enemy.get();
    if (!own) missing_.report(*this, "own object (Enemy)");
    if (Self* gunman = own ? own->template getComponent<Self>() : nullptr) gunman->setEnabled(false);
    // Switched off in any case, so that an `Enemy` left unset or pointing elsewhere cannot make
    // this gunman die, pay and count again in every frame.
    setEnabled(false);
}

template <class Self>
void ChasingGunman<Self>::showScore() {
    // The stored value replaces the field on each call, so the text follows changes made to the
    // store elsewhere.
    score = Store::getInt(keys::kScore);
    showText(textScore, std::to_string(score));
}

// The template's methods are defined in this source file, so each gunman class needs its
// instantiation here; a new one without it would fail to link.
template class ChasingGunman<chasenew2>;
template class ChasingGunman<chasenew3>;
template class ChasingGunman<chasenew4>;

}  // namespace o17
