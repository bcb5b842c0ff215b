// SPDX-License-Identifier: MIT
// The sniper target's damage, death, dead body and rewards, for both target classes.
#include "combat/damage_target.h"

#include "combat/coin_award.h"
#include "combat/score_manager.h"
#include "common/level_session.h"
#include "common/scene_switch.h"
#include "common/stored_keys.h"
#include "platform/animation.h"
#include "platform/hud.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/store.h"

namespace o17 {
namespace {

// Takes a sniper target from its hits to its removal. A four-argument hit that uses up the hit
// points runs the kill inside the call, while a three-argument hit leaves `hp` at 0 or below for
// `onUpdate` to find. Both ways meet in `Dead`, which leaves the body, switches the target off and
// scores, and both then complete the level. The constants of `Self` decide about the killed labels
// and whether a kill found by the frame check pays coins.
constexpr int kHeadSuffix = 2;
constexpr int kHeadKillMultiplier = 5;
/// The player's hit marker for a hit that left the target at `hp`.
void showHitMarker(int hp, int suffix) {
    // The head test comes first, so a head hit that also kills, say one leaving `hp` at -20, is
    // reported as HeadShot and not as Kill. `hp` must already have the damage taken off.
    HitMarkers::report(suffix == kHeadSuffix ? HitMarkerKind::HeadShot
                       : hp <= 0             ? HitMarkerKind::Kill
                                             : HitMarkerKind::Hit);
}

constexpr float kDeadBodySeconds = 5.0f;
constexpr float kTargetRemovalSeconds = 1.0f;
const char* const kDeadBodyClip = "knock down";
const char* const kOneTarget = "1";  // a sniper level has exactly one target

}  // namespace

template <class Self>
void DamageTarget<Self>::bind(TypeBuilder<Self>& t) {
    using D = DamageTarget<Self>;
    t.field("Enemy", &D::Enemy)
        .field("scoreobjects", &D::scoreobjects)
        .state("curentindex", &D::curentindex)
        .state("score", &D::score)
        .state("currentscore", &D::currentscore)
        .field("textScore", &D::textScore)
        .field("deadbody", &D::deadbody)
        .field("hitsound", &D::hitsound)
        .field("hp", &D::hp)
        .field("Score", &D::Score)
        .field("distancedamage", &D::distancedamage)
        .field("killState", &D::killState)
        .field("toallenemyforScreen", &D::toallenemyforScreen)
        .field("toallenemyforScreen1", &D::toallenemyforScreen1)
        .field("toallenemyforScreen2", &D::toallenemyforScreen2)
        .field("KilEnemyShows", &D::KilEnemyShows)
        .field("KilEnemyShows1", &D::KilEnemyShows1)
        .field("KilEnemyShows2", &D::KilEnemyShows2)
        .field("totalenemy", &D::totalenemy)
        .field("instance", &D::instance)
        .state("suffix1", &D::suffix1)
        .op("ApplyDamage", static_cast<void (D::*)(int, Vec3, float)>(&D::ApplyDamage))
        .op("ApplyDamage", static_cast<void (D::*)(int, Vec3, float, int)>(&D::ApplyDamage))
        .op("Dead", &D::Dead)
        .op("AfterDead", &D::AfterDead)
        .op("CopyTransformsRecurse", &D::CopyTransformsRecurse)
        .op("NewRandomObject", &D::NewRandomObject)
        .op("Coinsadd", &D::Coinsadd);
}

template <class Self>
void DamageTarget<Self>::onStart() {
    instance = static_cast<Self*>(this);
    for (const Handle<Text>& label : {toallenemyforScreen, toallenemyforScreen1, toallenemyforScreen2})
        showText(label, kOneTarget);
    score = Store::getInt(keys::kScore);
    showText(textScore, std::to_string(score));
    showText(totalenemy, kOneTarget);
}

template <class Self>
void DamageTarget<Self>::onUpdate() {
    if (hp <= 0) killFoundByFrameCheck();
    score = Store::getInt(keys::kScore);
    showText(textScore, std::to_string(score));
    showText(totalenemy, kOneTarget);
}

// Does not run the kill itself: with `hp` at 30, a hit of 40 leaves -10 and the next `onUpdate`
// calls `killFoundByFrameCheck`. Further hits in between change nothing in `hp` or
// `distancedamage`.
template <class Self>
void DamageTarget<Self>::ApplyDamage(int damage, Vec3 velosity, float distance) {
    Debug::log("Damage 1");
    if (hp <= 0) return;
    hp -= damage;
    distancedamage = distance;
    showHitMarker(hp, 0);
}

template <class Self>
void DamageTarget<Self>::ApplyDamage(int damage, Vec3 velosity, float distance, int suffix) {
    Debug::log("Damage 2");
    suffix1 = suffix;
    if (hp <= 0) {
        Debug::log("Ho Gaya");
        return;
    }
    hp -= damage;
    // Must be set before the kill below, because `AfterDead` passes it to the score board.
    distancedamage = distance;
    showHitMarker(hp, suffix);
    if (hp > 0) return;
    killByDamage(suffix);
}

template <class Self>
void DamageTarget<Self>::killByDamage(int suffix) {
    if constexpr (Self::kHitKillShowsKilledLabels) showKilledLabels();
    showText(totalenemy, kOneTarget);
    Debug::log("suffix");
    NewRandomObject();
    Dead(suffix);
    level_session::complete();
}

// Takes the hit part from `suffix1`, because a three-argument hit carries none; it stays 0, the
// body, until a four-argument hit sets it.
template <class Self>
void DamageTarget<Self>::killFoundByFrameCheck() {
    Dead(suffix1);
    if constexpr (Self::kFrameKillPays) {
        showKilledLabels();
        NewRandomObject();
    }
    level_session::complete();
    Debug::log("Ho Gaya1");
}

template <class Self>
void DamageTarget<Self>::showKilledLabels() {
    for (const Handle<Text>& label : {KilEnemyShows, KilEnemyShows1, KilEnemyShows2}) showText(label, kOneTarget);
}

template <class Self>
void DamageTarget<Self>::Dead(int suffix) {
    if (GameObject* body = makeDeadBody(suffix)) {
        if (auto* clips = body->getComponent<Animation>()) clips->Play(kDeadBodyClip);
        destroy(body, kDeadBodySeconds);
    }
    // Also without a dead body for this hit part: a dead target that stayed would be killed, paid
    // and completed again by every following frame check.
    removeTarget();
    AfterDead(suffix);
}

template <class Self>
GameObject* DamageTarget<Self>::makeDeadBody(int suffix) {
    if (suffix < 0 || suffix >= static_cast<int>(deadbody.size())) return nullptr;
    GameObject* original = deadbody[static_cast<size_t>(suffix)].get();
    if (!original) return nullptr;
    GameObject* body = instantiate(*original, transform().position(), transform().rotation());
    CopyTransformsRecurse(gameObject(), body);
    return body;
}

// The delayed destroy keeps the object alive while `Dead` goes on to `AfterDead`, which still
// reads its fields. Switching it off hides the living model at once, so it does not stand inside
// its dead body.
template <class Self>
void DamageTarget<Self>::removeTarget() {
    destroy(gameObject(), kTargetRemovalSeconds);
    gameObject()->setActive(false);
}

// With `Score` at 10, a head kill (part 2) gives 10 * 5 = 50 points and another part gives 10. A
// scene without a `ScoreManager` gets no points.
template <class Self>
void DamageTarget<Self>::AfterDead(int suffix) {
    int points = suffix == kHeadSuffix ? Score * kHeadKillMultiplier : Score;
    if (auto* board = findObjectOfType<ScoreManager>()) board->AddScore(points, distancedamage);
}

template <class Self>
void DamageTarget<Self>::CopyTransformsRecurse(ObjectRef src, ObjectRef dst) {
    GameObject* from = src.get();
    GameObject* to = dst.get();
    if (!from || !to) return;
    // The parent is posed before its children: these are world positions, and moving the parent
    // afterwards would carry the posed children along.
    to->transform().setPosition(from->transform().position());
    to->transform().setRotation(from->transform().rotation());
    // Goes by the copy's children, so parts found only on the living model are skipped, and a part
    // without a namesake gets no pose of its own. Of several namesakes the first one is used.
    for (GameObject* child : to->children())
        for (GameObject* namesake : from->children())
            if (namesake->name == child->name) {
                CopyTransformsRecurse(namesake, child);
                break;
            }
}

// With no score objects the coins are still paid. The call to `Coinsadd` is part of the award, so
// a caller that added its own would pay twice.
template <class Self>
void DamageTarget<Self>::NewRandomObject() {
    coin_award::showRandomScoreObject(scoreobjects, curentindex);
    Coinsadd();
}

template <class Self>
void DamageTarget<Self>::Coinsadd() {
    coin_award::addCoins(score, currentscore, textScore);
}

// The member bodies are defined in this .cpp, so other source files can link only against the
// classes instantiated here; a further target class needs its own line.
template class DamageTarget<DamageManager>;
template class DamageTarget<DamageManager1>;

}  // namespace o17
