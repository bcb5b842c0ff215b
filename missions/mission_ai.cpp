// SPDX-License-Identifier: MIT
// The mission director: each mission's set-up, objectives, clock and time bomb.
#include "missions/mission_ai.h"

#include "common/level_session.h"
#include "common/scene_switch.h"
#include "platform/effects.h"
#include "platform/log.h"
#include "platform/scene.h"

#include <string>

namespace o17 {
namespace {

// Sets the level up on start according to its mission kind, then reacts to objective events
// arriving through MissionDone. An event completes the level, lowers the soldier count or starts
// the bomb routine. On the timed kinds a repeating tick runs beside this and loses the level once
// the timer reaches zero. The bomb routine plants, waits out the fuse, sets off the blast and only
// then decides the outcome from the player's distance. Wins and losses are both reported through
// level_session.
constexpr float kClockFirstTick = 2.0f;
constexpr float kClockRate = 1.0f;
constexpr float kCarSpecialDelay = 0.5f;
constexpr float kBombFuse = 15.0f;
constexpr float kBlastSettle = 4.0f;
constexpr float kPieceDrag = 1.0f;
constexpr const char* kCarActionMessage = "Action";
constexpr const char* kBombMarkerName = "_Time_Bomb";
constexpr const char* kBombPlaceName = "_bombPlacingPosition";
constexpr const char* kSoldierTag = "Soldier";
constexpr const char* kPlayerTag = "Player";

/// Every object of the tree gets a rigid body (one it has already is kept), so the pieces fall.
void scatter(GameObject& go) {
    if (!go.getComponent<Rigidbody>()) go.addComponent<Rigidbody>()->drag = kPieceDrag;
    for (GameObject* child : go.children())
        if (child->alive()) scatter(*child);
}

}  // namespace

void MissionAI::onStart() {
    switch (mission) {
        case Mission::Mission1:
            break;
        case Mission::Mission2:
            switchObject(btnWeapon, false);
            startClock(kVehicleClock);
            startRoutine("assignCarSpecial");
            break;
        case Mission::Mission3:
            countSoldiers();
            switchObject(moveJoystick, false);
            break;
        case Mission::Mission4:
            startClock(kLongClock);
            break;
        case Mission::Mission5:
            switchObject(btnWeapon, false);
            break;
        case Mission::Mission6:
            countSoldiers();
            break;
    }
}

// The first tick comes after 2 seconds and the rest follow each second, so a clock of 30 first
// shows 29 at 2 seconds and reaches 0 at 31.
void MissionAI::startClock(int seconds) {
    if (Text* label = txtTimer.get())
        if (GameObject* panel = label->gameObject()->parent()) panel->setActive(true);
    timer = seconds;
    invokeRepeating("timeClock", kClockFirstTick, kClockRate);
}

// Counted once, from the objects tagged at that moment; soldiers added later do not raise the
// number.
void MissionAI::countSoldiers() { enemiesToKill = static_cast<int>(findAllWithTag(kSoldierTag).size()); }

void MissionAI::MissionDone() {
    switch (mission) {
        case Mission::Mission1:
        case Mission::Mission4:
            level_session::complete();
            break;
        case Mission::Mission2:
            level_session::complete();
            Debug::log("Mission DOne");
            break;
        case Mission::Mission3:
        case Mission::Mission6:
            killedOne();
            break;
        case Mission::Mission5:
            startRoutine("placingBomb");
            break;
    }
}

// With three soldiers the first two events leave 2 and 1 and return, and the third completes the
// level. If none were counted, the first event gives -1 and completes it too.
void MissionAI::killedOne() {
    --enemiesToKill;
    if (enemiesToKill > 0) return;
    level_session::complete();
    Debug::log("Mission DOne");
}

void MissionAI::timeClock() {
    --timer;
    showText(txtTimer, std::to_string(timer));
    // Never cancelled: past 0 every tick asks again, and the game manager keeps the first outcome.
    if (timer <= 0) level_session::lose(level_session::kTimeRanOut);
}

Routine MissionAI::assignCarSpecial() {
    co_await wait(kCarSpecialDelay);
    Debug::log("car special assigning");
    // The collider is looked up after the wait, and the message is skipped when there is none.
    if (Collider* car = carSpecialCollider.get()) sendMessage(car->gameObject(), kCarActionMessage);
}

Routine MissionAI::placingBomb() {
    if (once) co_return;
    // Set before the first wait, so another objective event during the fuse ends at once instead
    // of starting a second bomb.
    once = true;
    GameObject* place = placingPosition();
    if (!place) co_return;
    // The blast stands where the bomb was planted, whatever becomes of the placing position.
    const Vec3 bombAt = place->transform().position();
    const Quat bombRotation = place->transform().rotation();
    plantBomb(bombAt, bombRotation);
    co_await wait(kBombFuse);
    explode(bombAt, bombRotation);
    // The player's position is read after this wait, about 19 seconds after planting, so where he
    // stands then decides, not where he stood at the blast.
    co_await wait(kBlastSettle);
    decideBlast(bombAt);
}

GameObject* MissionAI::placingPosition() const {
    GameObject* place = findObject(kBombPlaceName);
    if (!place) Debug::error(std::string("MissionAI: no \"") + kBombPlaceName + "\" in the level; the bomb is not planted");
    return place;
}

void MissionAI::plantBomb(const Vec3& at, const Quat& rotation) {
    if (GameObject* marker = findObject(kBombMarkerName)) marker->setActive(false);
    GameObject* bomb = timeBomb.get();
    // Without a bomb object nothing is placed, but the routine still runs its fuse, blast and
    // decision.
    if (!bomb) return;
    GameObject* copy = instantiate(*bomb, at, rotation);
    copy->transform().setLocalScale({1, 1, 1});
    // A copy of an inactive object starts inactive, so it has to be switched on here.
    copy->setActive(true);
}

void MissionAI::explode(const Vec3& at, const Quat& rotation) {
    if (GameObject* bomb = timeBomb.get()) destroy(bomb);
    if (GameObject* effect = explosion.get()) instantiate(*effect, at, rotation)->setActive(true);
    // The effect gets the same radius that decideBlast tests, so a change to kBlastRadius moves
    // both together.
    Effects::explosion(at, kBlastRadius);
    if (GameObject* pieces = explosionObjects.get()) scatter(*pieces);
}

void MissionAI::decideBlast(const Vec3& bombAt) {
    GameObject* player = findWithTag(kPlayerTag);
    if (!player) {
        Debug::error("MissionAI: no object tagged \"Player\"; the blast decides nothing");
        return;
    }
    // The comparison is strict: at 7.9 from the bomb the level is lost, at exactly 8 it is
    // completed. Height counts towards the distance as well.
    if (math::distance(player->transform().position(), bombAt) < kBlastRadius) {
        switchObject(pnBlood, true);
        level_session::lose(level_session::kCaughtInTheBlast);
    } else {
        level_session::complete();
    }
}

// The last three op names are the same strings that startClock, onStart and MissionDone pass when
// they schedule those methods, so a rename has to change both places.
void MissionAI::bind(TypeBuilder<MissionAI>& t) {
    t.field("mission", &MissionAI::mission)
        .state("enemiesToKill", &MissionAI::enemiesToKill)
        .field("btnWeapon", &MissionAI::btnWeapon)
        .field("carSpecialCollider", &MissionAI::carSpecialCollider)
        .field("txtTimer", &MissionAI::txtTimer)
        .state("timer", &MissionAI::timer)
        .field("moveJoystick", &MissionAI::moveJoystick)
        .field("timeBomb", &MissionAI::timeBomb)
        .field("explosion", &MissionAI::explosion)
        .field("explosionObjects", &MissionAI::explosionObjects)
        .field("pnBlood", &MissionAI::pnBlood)
        .state("once", &MissionAI::once)
        .op("MissionDone", &MissionAI::MissionDone)
        .op("timeClock", &MissionAI::timeClock)
        .op("assignCarSpecial", &MissionAI::assignCarSpecial)
        .op("placingBomb", &MissionAI::placingBomb);
}

}  // namespace o17
