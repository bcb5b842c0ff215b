// SPDX-License-Identifier: MIT
// A scripted enemy character that walks, idles, flees, brawls or lies knocked down. Its behaviour
// picks a state every frame, an optional thinker re-rolls a random destination now and then, and a
// character mover carries it; the clip player of `Myself` shows the state by cross-faded clips.
// The named message "getHit" knocks it down and removes it `lifeTime` seconds later.
//
// `Enemy` and `Enemy1` are this one body under two names, each with its own registration.
#pragma once

#include "combat/enemy_behavior.h"
#include "combat/missing_reference.h"
#include "platform/behaviour.h"
#include "platform/physics.h"
#include "platform/reflection.h"

#include <string>
#include <vector>

namespace o17 {

class Animation;

template <class Self>
class EnemyCharacter : public Behaviour {
public:
    /// States of `state`; any other value plays nothing and keeps moving by the last direction.
    enum State { kWalk = 0, kIdle = 1, kFlee = 2, kAttack = 3, kKnockedDown = 4, kFightOnTheSpot = 5 };

    float GravityMult = 1.0f;
    float Slip = 10.0f;          ///< how fast the move direction turns toward the wanted one
    float fallvelocity = 0.0f;   ///< grows downward while off the ground; kept on landing
    Vec3 moveDirection{0, 0, 0};
    ObjectRef Myself;            ///< the model with the clip player; unset: this object
    float Speed = 3.0f;
    std::vector<std::string> footstepSound;
    Vec3 targetPosition{0, 0, 0};
    ObjectRef targetPosition1;   ///< the walk target
    int timethink = 0;           ///< frames left before the thinker re-rolls
    std::string RunPose = "Run";
    std::string IdlePose = "Idle";
    std::string RunEscapedPose = "run a";
    std::string attackPos1 = "fight a";
    std::string knockDown = "knock down full";
    int state = kWalk;
    Handle<CharacterController> characterController;
    Behavior behavior = Behavior::walker;
    bool isEscaping = false;     ///< the player has fired; never undone
    ObjectRef targetAttack;
    float attackDist = 2.0f;
    bool isAttacking = false;    ///< came within reach of the attack target; never undone
    bool isAlive = true;
    bool thinker = false;
    float lifeTime = 3.0f;       ///< seconds from the first "getHit" to removal
    bool once = false;           ///< "getHit" has been handled
    float DistanceToGround = 0.1f;
    bool isGrounded = false;

    /// Grounded by the character mover, else by a short ray down from the collider's centre.
    bool GroundChecking();
    /// Receiver of "getHit": knocked down, removed `lifeTime` seconds after the first one.
    void getHit();
    void destroyAfterHit();
    /// Makes a fleeing character flee from its next re-roll on.
    void someOneFire();

    static void bind(TypeBuilder<Self>& t);

    void onStart() override;
    void onUpdate() override;

private:
    void think();
    void pickState();
    void runState(const Quat& look);
    void walk(const Quat& look);
    void flee(const Quat& look);
    void attack(const Quat& look);
    void knockedDown(const Quat& look);
    void move();
    void turn(const Quat& look);
    void steer();
    void crossFade(const std::string& clip);
    /// The rotation that faces `targetPosition` levelled to the character's height (now unchanged
    /// when the character stands on it).
    Quat lookAtLevelledTarget();
    MissingReferenceLog missing_;
};

// A scripted enemy character of a scene (see `EnemyCharacter`).
class Enemy : public EnemyCharacter<Enemy> {};

// The same scripted enemy character under a second name (see `EnemyCharacter`).
class Enemy1 : public EnemyCharacter<Enemy1> {};

}  // namespace o17
