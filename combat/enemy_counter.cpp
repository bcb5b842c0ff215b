// SPDX-License-Identifier: MIT
// The enemies-left counters: their shared body (counts, labels) and each one's completion check.
#include "combat/enemy_counter.h"

#include "common/level_session.h"
#include "common/scene_switch.h"
#include "platform/scene.h"

namespace o17 {

// Each frame first runs the completion check of the concrete counter and then clamps the count and
// refreshes the labels. The check is reached by a cast to `Self`, so a class using this body must
// supply `askForCompletion`. `EnemyLeft` judges by the objects in the scene, while `NewEnemyLef`
// judges by `myenemiesleft`, which outside code lowers.
template <class Self>
void EnemyCounter<Self>::bind(TypeBuilder<Self>& t) {
    using C = EnemyCounter<Self>;
    t.field("enemiesLeft", &C::enemiesLeft)
        .state("killedAllEnemies", &C::killedAllEnemies)
        .field("enemies", &C::enemies)
        .field("enterTotalEnimes", &C::enterTotalEnimes)
        .field("finalEnemyShowText", &C::finalEnemyShowText)
        .state("myenemiesleft", &C::myenemiesleft)
        .field("toallenemyforScreen", &C::toallenemyforScreen)
        .field("toallenemyforScreen1", &C::toallenemyforScreen1)
        .field("toallenemyforScreen2", &C::toallenemyforScreen2)
        .state("killEnemycount", &C::killEnemycount)
        .field("KilEnemyShows", &C::KilEnemyShows)
        .field("KilEnemyShows1", &C::KilEnemyShows1)
        .field("KilEnemyShows2", &C::KilEnemyShows2)
        .field("instance", &C::instance);
}

template <class Self>
void EnemyCounter<Self>::onCreate() {
    // Each `Self` has its own static handle, and a counter of the same class created later takes
    // it over.
    instance = static_cast<Self*>(this);
}

template <class Self>
void EnemyCounter<Self>::onStart() {
    myenemiesleft = enterTotalEnimes;
    for (const Handle<Text>& label : {toallenemyforScreen, toallenemyforScreen1, toallenemyforScreen2})
        showText(label, std::to_string(enterTotalEnimes));
}

template <class Self>
void EnemyCounter<Self>::onUpdate() {
    static_cast<Self*>(this)->askForCompletion();
    showCounts();
}

template <class Self>
void EnemyCounter<Self>::showCounts() {
    // Clamping before the subtraction keeps the killed count within the total: with 10 enemies and
    // -1 left, 10 killed are shown instead of 11.
    if (myenemiesleft <= 0) myenemiesleft = 0;
    killEnemycount = enterTotalEnimes - myenemiesleft;
    for (const Handle<Text>& label : {KilEnemyShows, KilEnemyShows1, KilEnemyShows2})
        showText(label, std::to_string(killEnemycount));
    showText(finalEnemyShowText, std::to_string(myenemiesleft) + "/" + std::to_string(enterTotalEnimes));
}

// The member bodies live in this source file, so a further counter class needs its own
// instantiation here to link.
template class EnemyCounter<EnemyLeft>;
template class EnemyCounter<NewEnemyLef>;

void EnemyLeft::askForCompletion() {
    // The list is rebuilt from scratch, so entries set in the scene do not last. `myenemiesleft`
    // feeds only the labels here.
    enemies.clear();
    for (GameObject* body : findAllWithTag("Flesh")) enemies.emplace_back(body);
    enemiesLeft = static_cast<int>(enemies.size());
    if (enemiesLeft == 0) level_session::complete();
}

void NewEnemyLef::askForCompletion() {
    // The list size is only recorded; destroyed entries still count in it, and the win does not
    // depend on it.
    enemiesLeft = static_cast<int>(enemies.size());
    if (myenemiesleft == 0) level_session::complete();
}

}  // namespace o17
