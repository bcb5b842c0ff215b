// SPDX-License-Identifier: MIT
// The brain of every computer-controlled soldier, friend or foe: it drives the NPC's body through its
// navigation agent and animation controller, picks whom the NPC fights, and runs the NPC's life as
// timed routines: a stand-watch or patrol loop (each waking every 0.3 s), the attack loop nested in it
// with its shots and turns, and the footstep and model-yaw routines that run from spawn on.
//
// The set-up, the movement steps and the player's commands are in ai.cpp, the behaviour loops in
// ai_states.cpp, the senses and the hands (sight, hearing, turning, shooting, footsteps, model yaw)
// in ai_perception.cpp. The health, the gun and the registry are the first-person package's
// (platform/fps_npc.h); they read and write the fields the brain shares with them.
#pragma once

#include "platform/fps_npc.h"
#include "platform/physics.h"

#include <string>
#include <vector>

namespace o17 {

class Animation;
class Animator;
class FpsWalker;
class Weapons;
class WeaponBehaviour;

class AI : public NpcBrain {
public:
    using Base = NpcBrain;

    // Inherited from the brain, listed in this class's table in their place: spawned, factionNum,
    // ignoreFriendlyFire, playerAttacked, attackedTime, huntPlayer, followPlayer, followOnUse,
    // heardPlayer, damaged, playerIsBehind, sneakRangeMod, eyeHeight, target, TargetAIComponent,
    // targetEyeHeight, lastVisibleTargetPosition, SpawnerComponent, RegistryComponent, agent, vocalFx.
    ObjectRef playerObj;
    ObjectRef playerTransform;
    ObjectRef NPCMgrObj;
    ObjectRef weaponObj;
    Handle<FpsWalker> FPSWalker;
    Handle<NpcAttack> AttackComponent;
    Handle<Weapons> WeaponsComponent;
    Handle<WeaponBehaviour> CurrentWeaponComponent;
    Handle<NpcHealth> TargetHealthComponent;
    Handle<NpcHealth> HealthComponent;
    std::vector<Handle<Collider>> colliders;
    bool collisionState = false;
    Handle<Animation> AnimationComponent;
    Handle<Animator> AnimatorComponent;
    float animSpeed = 0.0f;
    bool recycleNpcObjOnDeath = false;
    ObjectRef objectWithAnims;
    float randomSpawnChance = 1.0f;
    float runSpeed = 6.0f;
    float walkSpeed = 1.0f;
    float walkAnimSpeed = 1.0f;
    float runAnimSpeed = 1.0f;
    float speedAmt = 1.0f;
    float lastRunTime = 0.0f;
    float idleYaw = 0.0f;
    float movingYaw = 0.0f;
    float yawAmt = 0.0f;
    ObjectRef myTransform;
    Vec3 upVec{0, 1, 0};
    bool patrolOnce = false;
    bool walkOnPatrol = true;
    ObjectRef curWayPoint;
    Handle<WaypointGroup> waypointGroup;
    int firstWaypoint = 1;
    bool standWatch = false;
    bool leadPlayer = false;
    bool playerFollow = false;
    bool orderedMove = false;
    bool animInit = false;
    bool animInitialized = false;
    float commandedTime = 0.0f;
    float talkedTime = 0.0f;
    bool countBackwards = false;
    float pickNextDestDist = 2.5f;
    Vec3 startPosition{0, 0, 0};
    float spawnTime = 0.0f;
    float vocalVol = 0.7f;
    std::string stayFx1, stayFx2;
    std::string followFx1, followFx2;
    std::string moveToFx1, moveToFx2;
    std::string jokeFx, jokeFx2;
    int jokeActivate = 33;
    float jokePlaying = 0.0f;
    int jokeCount = 0;
    std::vector<std::string> tauntSnds;
    bool cancelAttackTaunt = false;
    float lastTauntTime = 0.0f;
    float tauntDelay = 2.0f;
    float tauntChance = 0.5f;
    float tauntVol = 0.7f;
    std::vector<std::string> alertSnds;
    float alertVol = 0.7f;
    bool alertTaunt = false;
    Handle<AudioSource> footstepsFx;
    std::vector<std::string> footSteps;
    float footStepVol = 0.5f;
    float walkStepTime = 1.0f;
    float runStepTime = 1.0f;
    float stepInterval = 0.0f;
    float stepTime = 0.0f;
    float shootRange = 15.0f;
    float attackRange = 30.0f;
    float listenRange = 30.0f;
    float shotDuration = 0.0f;
    float shootAnimSpeed = 1.0f;
    float attackRangeAmt = 30.0f;
    float shootAngle = 3.0f;
    float delayShootTime = 0.35f;
    float randShotDelay = 0.75f;
    bool drawDebugGizmos = false;
    bool targetVisible = false;
    float lastVisibleTime = 0.0f;
    Vec3 targetPos{0, 0, 0};
    float targetRadius = 0.0f;
    float attackTime = -16.0f;
    bool attackFinished = true;
    bool turning = false;
    bool cancelRotate = false;
    bool followed = false;
    float targetDistance = 0.0f;
    Vec3 targetDirection{0, 0, 0};
    std::vector<RaycastHit> hits;  ///< of the last sight ray (reflected as none: scenes cannot set hits)
    bool sightBlocked = false;
    bool pursueTarget = false;
    float timeout = 0.0f;
    bool heardTarget = false;
    bool damagedState = false;
    float lastDamageTime = 0.0f;
    unsigned searchMask = 0;
    RaycastHit attackHit;  ///< the target's hit of the last clear sight (reflected as none)

    // Set-up and movement (ai.cpp).
    void SpawnNPC() override;
    void InitializeAnim();
    void TravelToPoint(Vec3 position);
    void SetSpeed(float speed);
    // Commands.
    void CommandNPC() override;
    void GoToPosition(Vec3 position, bool runToPos) override;
    void ChangeFaction(int factionChange);

    // Behaviour loops (ai_states.cpp).
    Routine StandWatch();
    Routine Patrol();
    Routine AttackTarget();
    Transform* PickNextWaypoint(Transform* currentWaypoint, int curWaypointNumber);

    // Perception and aiming (ai_perception.cpp).
    void CanSeeTarget();
    void SearchTarget();
    Routine RotateTowards(Vec3 position, float rotationSpeed, float turnTimer, bool attacking);
    Routine Shoot();
    Routine PlayFootSteps();
    Routine UpdateModelYaw();

    /// The behaviour it is in: "idle", "watch", "patrol", "follow" or "attack" (the debug view).
    const char* behaviourName() const;

    void onEnable() override;
    void onStart() override;

    static void bind(TypeBuilder<AI>& t);

private:
    /// Seconds a hit, a sound heard or a sighting keeps the NPC alert: its range widened, the chase on.
    static constexpr float kAlertSeconds = 6.0f;

    enum class Loop { Idle, Watch, Patrol, Attack };
    Loop loop_ = Loop::Idle;

    // Set-up (ai.cpp).
    /// Every collider of the NPC and its children, for the switch-off with the player's capsule.
    void gatherColliders();
    void findPlayer();
    void addVoices();
    Handle<AudioSource> addVoice(float volume);
    void countJoke();
    void speak(const std::string& clip);
    void speakOneOf(const std::string& first, const std::string& second);
    bool jokeIsPlaying() const;
    float clipLength(const std::string& clip) const;
    // Shared by the steps (ai.cpp).
    GameObject* player() const;
    Transform* targetTransform() const;
    Transform* leanTransform() const;
    float playerAimHeight() const;
    bool targetIsPlayer() const;
    bool targetIsLean() const;
    AI* targetAI() const;
    Vec3 eye() const;
    void setAnimState(int state);
    void stopAgent();
    // Watch loops (ai_states.cpp).
    bool reachedPatrolEnd(const Vec3& w);
    bool lookForTarget();
    void ignorePlayerCollisions();
    void searchForTarget();
    bool moveHomeOrFollow(bool withInitializeAnim);
    bool followThePlayer(bool withInitializeAnim);
    void holdStill();
    // Attack loop (ai_states.cpp).
    bool attackPass(RoutineId& shot);
    bool giveUpAttack();
    void tauntAndAlert();
    void shout(const std::vector<std::string>& clips, float volume);
    void attackVisibleTarget(float distance, RoutineId& shot);
    bool loseTarget();
    // Sight and turning (ai_perception.cpp).
    bool targetLost();
    bool noticePlayer();
    bool hearPlayer(float playerDistance, float aimHeight);
    void noticeLean(float playerDistance, float aimHeight);
    bool sightTestApplies() const;
    bool playerBehind() const;
    bool clearSight();
    bool isSelfOrDescendant(const Transform* t, const Transform* root) const;
    bool turnStep(Vec3& position, float rotationSpeed, bool attacking);
};

}  // namespace o17
