// SPDX-License-Identifier: MIT
// The mission director of a mission level: on start it prepares the level for its kind (hides
// controls, runs a countdown clock, counts the soldiers to kill); each objective event calls
// `MissionDone`, which completes the level, counts a soldier down or plants the time bomb.
#pragma once

#include "missions/mission.h"
#include "platform/behaviour.h"
#include "platform/physics.h"
#include "platform/reflection.h"
#include "platform/ui.h"

namespace o17 {


class MissionAI : public Behaviour {
public:
    Mission mission = Mission::Mission1;
    int enemiesToKill = 0;  ///< soldiers still to kill (Mission3, Mission6); counted on start
    ObjectRef btnWeapon;    ///< the weapon button of the touch controls
    Handle<Collider> carSpecialCollider;
    Handle<Text> txtTimer;  ///< the clock's text; its parent is the clock panel
    int timer = 0;          ///< seconds left on the clock; set on start
    ObjectRef moveJoystick;
    ObjectRef timeBomb;          ///< the bomb that is planted
    ObjectRef explosion;         ///< the effect created at the bomb
    ObjectRef explosionObjects;  ///< parent of the pieces the blast throws about
    ObjectRef pnBlood;           ///< shown when the blast kills the player
    bool once = false;           ///< the bomb was planted

    /// Seconds of the vehicle clock and of the long clock.
    static constexpr int kVehicleClock = 30;
    static constexpr int kLongClock = 120;
    /// Closer than this to the bomb when it goes off, the player dies in the blast.
    static constexpr float kBlastRadius = 8.0f;

    void onStart() override;
    /// One objective event.
    void MissionDone();
    /// One tick of the clock (a repeating call).
    void timeClock();
    Routine assignCarSpecial();
    Routine placingBomb();

    static void bind(TypeBuilder<MissionAI>& t);

private:
    void startClock(int seconds);
    void countSoldiers();
    void killedOne();
    /// Where the bomb goes; null (and logged) when the level has no placing position.
    GameObject* placingPosition() const;
    void plantBomb(const Vec3& at, const Quat& rotation);
    void explode(const Vec3& at, const Quat& rotation);
    void decideBlast(const Vec3& bombAt);
};

}  // namespace o17
