// SPDX-License-Identifier: MIT
// The first level's tutorial messages.
#include "missions/tutorial.h"

#include "common/preferences.h"
#include "missions/mission_ai.h"
#include "platform/log.h"
#include "platform/scene.h"

#include <string>

namespace o17 {
namespace {

// Leads the player through a fixed chain of messages, with `count` as the one piece of progress.
// Each step operation hands its own index to step(), which hides that message, raises `count` and
// starts a pause. When the pause ends, WaitNextMessage reads `count` to show the next message or,
// past the last step, to tell the mission director.
constexpr int kMessagePause = 1;

}  // namespace

void Tutorial::onStart() {
    count = 0;
    showMessage(0, true);
}

void Tutorial::CharacterMove() {
    Debug::log("First Click" + std::to_string(Preferences::Instance()->Level()));
    step(0);
}
void Tutorial::CharacterRotate() { step(1); }
void Tutorial::PickUpCar() { step(2); }
void Tutorial::GunAimSet() { step(3); }
void Tutorial::ShootFire() { step(4); }
void Tutorial::PlayerHealth() { step(5); }
void Tutorial::MissionHelp() { step(6); }
void Tutorial::MissionKey() { step(7); }
void Tutorial::Radar() { step(8); }

void Tutorial::step(int index) {
    // Controls keep firing after their step is done, so the index must match: with `count` at 2,
    // CharacterMove (0) and GunAimSet (3) do nothing and PickUpCar (2) acts.
    if (Preferences::Instance()->Level() != kTutorialLevel || count != index) return;
    showMessage(index, false);
    ++count;
    startRoutine(WaitNextMessage(kMessagePause), "WaitNextMessage");
}

Routine Tutorial::WaitNextMessage(int t) {
    co_await wait(static_cast<float>(t));
    // Radar, index 8, raises `count` to 9, which is no longer below kSteps, so the chain ends
    // here.
    if (count < kSteps) {
        showMessage(count, true);
        co_return;
    }
    if (MissionAI* director = findObjectOfType<MissionAI>()) director->MissionDone();
}

void Tutorial::showMessage(int index, bool on) {
    // A shorter list than nine messages leaves the missing ones out instead of failing.
    if (index < static_cast<int>(tutorials.size()))
        if (GameObject* message = tutorials[index].get()) message->setActive(on);
}

void Tutorial::bind(TypeBuilder<Tutorial>& t) {
    t.field("tutorials", &Tutorial::tutorials)
        .state("count", &Tutorial::count)
        .op("CharacterMove", &Tutorial::CharacterMove)
        .op("CharacterRotate", &Tutorial::CharacterRotate)
        .op("PickUpCar", &Tutorial::PickUpCar)
        .op("GunAimSet", &Tutorial::GunAimSet)
        .op("ShootFire", &Tutorial::ShootFire)
        .op("PlayerHealth", &Tutorial::PlayerHealth)
        .op("MissionHelp", &Tutorial::MissionHelp)
        .op("MissionKey", &Tutorial::MissionKey)
        .op("Radar", &Tutorial::Radar)
        .op("WaitNextMessage", &Tutorial::WaitNextMessage);
}

}  // namespace o17
