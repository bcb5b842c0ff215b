// SPDX-License-Identifier: MIT
// The AI's set-up, its spawn, the two movement steps and the commands other components give it.
#include "npc/ai.h"

#include "camera/camera_control.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/fps_player.h"
#include "platform/frame_timing.h"
#include "platform/log.h"
#include "platform/navigation.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace o17 {
namespace {

/// Layers the sight ray sees: 0, 10, 11, 13 and 20 (world geometry and the characters' colliders).
constexpr unsigned kSearchLayers = 0x102C01u;
// Against the default run speed of 6 this brings the agent to full speed in about 0.1 s (6 / 60).
constexpr float kAgentAcceleration = 60.0f;
constexpr float kCommandRepeatGuard = 0.5f;  ///< seconds between two accepted commands
constexpr float kJokeChainGap = 0.5f;        ///< seconds between use actions that count towards the joke
constexpr const char* kNoNavMeshLine =
    "<color=red>NPC can't find Navmesh:</color> Please bake Navmesh for this scene or reposition NPC closer to "
    "navmesh.";

}  // namespace

// ---- set-up ----

void AI::onEnable() {
    myTransform = gameObject();
    upVec = math::kUp;
    startPosition = transform().position();
    // A moment well before time 0, so an NPC enabled at the start of the level does not look
    // freshly attacked.
    attackedTime = -16.0f;
    timeout = 0.0f;
    // Puts the last joke far enough back that jokeIsPlaying() is false from the start: for a 3 s
    // clip, -6 + 3 = -3, which is before time 0. Left at 0, the joke would count as playing for
    // the first 3 s and mute the replies in CommandNPC.
    if (!jokeFx.empty()) jokePlaying = -2.0f * clipLength(jokeFx);
    collisionState = false;
    addVoices();
    searchMask = kSearchLayers;
    // Without a separate model the NPC animates itself; SpawnNPC compares the two objects to
    // decide whether a model yaw routine is needed.
    if (!objectWithAnims) objectWithAnims = gameObject();
    AnimatorComponent = objectWithAnims->getComponent<Animator>();
    findPlayer();
    AttackComponent = getComponent<NpcAttack>();
    HealthComponent = getComponent<NpcHealth>();
    agent = getComponent<NavMeshAgent>();
    if (agent) {
        agent->speed = runSpeed;
        agent->acceleration = kAgentAcceleration;
    }
    gatherColliders();
    // The working range starts from the configured one; the two are kept apart so that the working
    // range can change without losing the configured value.
    attackRangeAmt = attackRange;
    setAnimState(0);
    // With `spawned` already set, enabling only prepares the components: no routine runs until
    // SpawnNPC is called separately.
    if (!spawned) SpawnNPC();
}

void AI::onStart() {
    NPCMgrObj = findObject(kNpcManagerName);
    // The registry is optional: without a manager object the handle stays null and the NPC goes
    // unregistered.
    RegistryComponent = NPCMgrObj ? NPCMgrObj->getComponent<NpcRegistry>() : nullptr;
    if (RegistryComponent) RegistryComponent->Register(*this);
    // Looked up again because the player camera may not have existed yet when this NPC was
    // enabled.
    findPlayer();
    // A model builds its parts (and their colliders) when it is created, which for a soldier copied
    // into the scene comes after the brain's on-enable: the list is made again once all are there.
    gatherColliders();
    // The chance is the share that stays: at 1 no draw is above it and the NPC is kept, at 0.25
    // about three in four remove themselves.
    if (Random::value() > randomSpawnChance) destroy(gameObject());
}

void AI::gatherColliders() {
    // Both onEnable and onStart fill the list, so it is emptied first; otherwise each collider
    // found twice would be listed twice.
    colliders.clear();
    for (Collider* c : gameObject()->getComponentsInChildren<Collider>(true)) colliders.push_back(c);
}

/// The player, the walker and the weapons, as the player camera knows them. Without a player camera
/// the NPC knows no player: it fights other NPCs only.
void AI::findPlayer() {
    CameraControl* camera = CameraControl::current();
    playerObj = camera ? camera->playerObj : nullptr;
    // The same object as playerObj; targetIsPlayer() compares the target with this field, so the
    // two must be set together.
    playerTransform = playerObj;
    GameObject* weapons = camera ? camera->weaponObj.get() : nullptr;
    FPSWalker = playerObj ? playerObj->getComponent<FpsWalker>() : nullptr;
    WeaponsComponent = weapons ? weapons->getComponentInChildren<Weapons>(true) : nullptr;
}

/// The footstep and voice sources, added once in the NPC's life (a re-enabled NPC keeps its own).
void AI::addVoices() {
    if (!footstepsFx) footstepsFx = addVoice(footStepVol);
    if (!vocalFx) vocalFx = addVoice(vocalVol);
}

// Adds a fully positional source to the NPC's own object and returns it for the caller to keep.
// The volume is copied in at this point, so a later change to footStepVol or vocalVol does not
// reach a source that already exists.
Handle<AudioSource> AI::addVoice(float volume) {
    auto* s = gameObject()->addComponent<AudioSource>();
    s->volume = volume;
    s->spatialBlend = 1.0f;
    s->pitch = 1.0f;
    s->dopplerLevel = 0.0f;
    s->bypassEffects = s->bypassListenerEffects = s->bypassReverbZones = true;
    s->maxDistance = 10.0f;
    s->rolloffMode = 1;
    s->playOnAwake = false;
    return s;
}

// ---- spawn ----

void AI::SpawnNPC() {
    // A second spawn must not leave the old loops running beside the new ones, or two of them
    // would steer the same agent.
    stopAllRoutines();
    // Routines stopped half-way leave their flags behind; a fresh spawn starts with none running.
    turning = cancelRotate = false;
    // TravelToPoint refuses to move while an attack is unfinished, so a shot cut off by the stop
    // above would otherwise pin the NPC to its place.
    attackFinished = true;
    loop_ = Loop::Idle;
    if (agent) agent->fullAvoidance = false;
    // Off the mesh the spawn ends here: no footsteps, no watch, patrol or attack loop, and loop_
    // stays Idle until SpawnNPC is called again with the agent on the mesh.
    if (!agent || !agent->isOnNavMesh()) {
        Debug::log(kNoNavMeshLine);
        return;
    }
    spawnTime = Time::time();
    startRoutine(PlayFootSteps(), "PlayFootSteps");
    // Only a model that is a separate object gets its own yaw; when the NPC is its own model,
    // turning it would turn the whole NPC.
    if (objectWithAnims.get() != gameObject()) startRoutine(UpdateModelYaw(), "UpdateModelYaw");
    // A hunter skips watch and patrol: it is put on the side against the player, given him as
    // target without having seen him, and goes straight into the attack loop.
    if (huntPlayer) {
        factionNum = 2;
        target = playerTransform;
        targetEyeHeight = playerAimHeight();
        // Seeds the last known position with the aim point, since no sighting has happened yet: a
        // player at height 0 with an aim height of 0.5 gives a point 0.5 above his origin.
        if (Transform* t = targetTransform()) lastVisibleTargetPosition = t->position() + t->up() * targetEyeHeight;
        // Overwrites the configured range itself, not just the working copy, so the hunter's reach
        // is set to 2048 whatever the scene gave it.
        attackRange = 2048.0f;
        // A hunter runs no watch loop, which would widen the current range: it takes it here.
        attackRangeAmt = attackRange;
        startRoutine(AttackTarget(), "AttackTarget");
        // Set before the travel call, which copies speedAmt into the agent.
        speedAmt = runSpeed;
        if (GameObject* p = player()) TravelToPoint(p->transform().position());
        return;
    }
    // firstWaypoint counts from 1 and the group from 0, so the default 1 asks for waypoint 0.
    Transform* first = waypointGroup ? waypointGroup->waypoint(firstWaypoint - 1) : nullptr;
    // An NPC with no group or no such waypoint falls back to standing watch where it was enabled,
    // even if it was meant to patrol.
    if (standWatch || !first) {
        TravelToPoint(startPosition);
        startRoutine(StandWatch(), "StandWatch");
        return;
    }
    curWayPoint = first->gameObject();
    speedAmt = runSpeed;
    // Home moves to the first waypoint, so the place where the NPC was enabled is no longer kept.
    startPosition = first->position();
    TravelToPoint(startPosition);
    startRoutine(Patrol(), "Patrol");
}

// ---- movement ----

void AI::TravelToPoint(Vec3 position) {
    // An unfinished attack holds the NPC in place: the request is dropped, not queued, so a caller
    // that still wants the move has to ask again.
    if (!attackFinished || !agent) return;
    agent->setDestination(position);
    // Undoes an earlier stopAgent(); a stopped agent given only a new destination would stay where
    // it is.
    agent->resume();
    agent->speed = speedAmt;
    // Comes after setDestination because SetSpeed picks a moving animation only when the agent has
    // a path or is working one out.
    SetSpeed(speedAmt);
}

// Matches animation and footstep timing to a speed; it does not change the agent's own speed,
// which TravelToPoint sets. With walkSpeed 1, a speed of 6 runs, exactly 1 walks and 0 stands.
void AI::SetSpeed(float speed) {
    // A path still being computed counts as one, so the NPC does not drop to idle in the moment
    // after a new destination is given.
    bool hasPath = agent && (agent->hasPath() || agent->pathPending());
    if (speed > walkSpeed && hasPath) {
        setAnimState(2);
        stepInterval = runStepTime;
    } else if (speed > 0 && hasPath) {
        setAnimState(1);
        stepInterval = walkStepTime;
    } else {
        // Idle waits until the attack is over and attackTime has passed, so standing still to
        // shoot does not cut off the attack's animation.
        if (attackFinished && attackTime < Time::time()) setAnimState(0);
        // A negative interval marks standing still; the moving branches put a real step time here.
        stepInterval = -1.0f;
    }
}

void AI::InitializeAnim() {
    // Makes animInit a single pulse: the first call sets both flags, the second clears animInit,
    // and later calls keep it clear because animInitialized stays set.
    if (!animInit && !animInitialized) {
        animInit = animInitialized = true;
    } else {
        animInit = false;
    }
}

// ---- commands ----

void AI::CommandNPC() {
    // Only NPCs on the player's side that allow it take orders; others return before the joke
    // count too.
    if (factionNum != 1 || !followOnUse) return;
    if (Time::time() - commandedTime > kCommandRepeatGuard) {
        // Clears the cancel that GoToPosition leaves set, so the turn started below is not called
        // off at once.
        cancelRotate = false;
        orderedMove = false;
        commandedTime = Time::time();
        if (attackFinished && !turning) {
            // Turns are stopped by name before a new one starts, so two of them never pull the
            // body in different directions.
            stopRoutine("RotateTowards");
            if (GameObject* p = player())
                startRoutine(RotateTowards(p->transform().position(), 10.0f, 2.0f, false), "RotateTowards");
        }
        // Each accepted command flips between staying and following, with a spoken reply unless
        // the joke is still playing.
        if (followPlayer) {
            if (!jokeIsPlaying()) speakOneOf(stayFx1, stayFx2);
            // Staying makes the current spot the new home; otherwise the NPC would have its old
            // post as home.
            startPosition = transform().position();
            followPlayer = false;
        } else {
            if (!jokeIsPlaying()) speakOneOf(followFx1, followFx2);
            followPlayer = true;
        }
    }
    // Outside the repeat guard on purpose: accepted commands are more than 0.5 s apart, while the
    // joke needs presses less than 0.5 s apart, so the presses the guard turns away are the ones
    // that build the chain.
    countJoke();
}

/// The joke: a chain of rapid use actions longer than `jokeActivate` plays it.
void AI::countJoke() {
    if (jokeFx.empty()) return;
    // Starts a new chain at this press, so the gap test below cannot fail on the first one.
    if (jokeCount == 0) talkedTime = Time::time();
    // A late press ends the chain and is not counted itself. Presses at 10.0, 10.2 and 10.8 s give
    // counts of 1, 2 and then 0, as 10.8 is past 10.2 + 0.5.
    if (Time::time() >= talkedTime + kJokeChainGap) {
        jokeCount = 0;
        return;
    }
    talkedTime = Time::time();
    ++jokeCount;
    // The count must exceed the limit, so with the default 33 the joke comes on the 34th rapid
    // press.
    if (jokeCount <= jokeActivate) return;
    speak(jokeFx2.empty() || Random::value() > 0.5f ? jokeFx : jokeFx2);
    jokePlaying = Time::time();
    jokeCount = 0;
}

// Only records the order: the position becomes the new home and a turn under way is cancelled, but
// no path is set here. With runToPos the order also takes precedence over following; without it,
// followPlayer keeps its effect.
void AI::GoToPosition(Vec3 position, bool runToPos) {
    cancelRotate = true;
    orderedMove = runToPos;
    startPosition = position;
}

void AI::ChangeFaction(int factionChange) {
    factionNum = factionChange;
    // The old target was picked under the old side and may now be a friend, so it is dropped.
    target = nullptr;
}

// ---- voice ----

void AI::speakOneOf(const std::string& first, const std::string& second) {
    if (first.empty() && second.empty()) return;
    // An even draw between the two; if just one is set, the draw can land on the empty one, and
    // speak() then stays silent.
    speak(Random::value() > 0.5f ? first : second);
}

void AI::speak(const std::string& clip) {
    if (clip.empty() || !vocalFx) return;
    vocalFx->clip = clip;
    // A slightly lowered random pitch keeps repeated lines from sounding identical.
    vocalFx->pitch = Random::range(0.94f, 1.0f);
    vocalFx->spatialBlend = 1.0f;
    vocalFx->PlayOneShot(clip);
}

// True from the start of the joke to the end of its clip: a 3 s joke begun at 20 s counts as
// playing up to 23 s. The empty check keeps an NPC without a joke from being muted.
bool AI::jokeIsPlaying() const { return !jokeFx.empty() && jokePlaying + clipLength(jokeFx) >= Time::time(); }

float AI::clipLength(const std::string& clip) const { return AudioClips::length(clip); }

// ---- shared helpers ----

const char* AI::behaviourName() const {
    // Following is no loop of its own: it is the watch or patrol loop with followPlayer set and no
    // ordered move under way, so both cases have to test for it.
    switch (loop_) {
        case Loop::Watch: return followPlayer && !orderedMove ? "follow" : "watch";
        case Loop::Patrol: return followPlayer && !orderedMove ? "follow" : "patrol";
        case Loop::Attack: return "attack";
        case Loop::Idle: break;
    }
    return "idle";
}

GameObject* AI::player() const { return playerObj.get(); }

// Null when there is no target or it is gone, so callers check the result each time rather than
// keep it across a wait.
Transform* AI::targetTransform() const { return target ? &target->transform() : nullptr; }

Transform* AI::leanTransform() const {
    GameObject* lean = FPSWalker ? FPSWalker->leanObj.get() : nullptr;
    return lean ? &lean->transform() : nullptr;
}

/// A quarter of the walker's body capsule: where NPCs look for the player.
float AI::playerAimHeight() const {
    CharacterController* body = FPSWalker ? FPSWalker->body() : nullptr;
    // A capsule 2 high gives 0.5; with no walker or body the result is 0, which aims at the
    // player's origin.
    return body ? body->height * 0.25f : 0.0f;
}

// The first test matters: with no target and no known player both handles are empty, and comparing
// them alone could call that a match.
bool AI::targetIsPlayer() const { return target && target == playerTransform; }

bool AI::targetIsLean() const { return target && FPSWalker && target == FPSWalker->leanObj; }

// Null for an empty handle and also for a target whose brain is not an AI, so the result needs a
// check before use.
AI* AI::targetAI() const { return dynamic_cast<AI*>(TargetAIComponent.get()); }

// Measured along upVec, not the NPC's own up axis, so a tilted body does not swing the eye
// sideways.
Vec3 AI::eye() const { return transform().position() + upVec * eyeHeight; }

// The states set in this code are 0 for standing, 1 for walking and 2 for running; an NPC without
// an animator ignores the call.
void AI::setAnimState(int state) {
    if (Animator* a = AnimatorComponent.get()) a->setInt("AnimState", state);
}

// Halts the agent until TravelToPoint resumes it.
void AI::stopAgent() {
    if (agent) agent->stop();
}

// ---- reflection ----

void AI::bind(TypeBuilder<AI>& t) {
    // Inherited brain members are listed here beside the class's own. Each string is given apart
    // from the C++ name, so renaming a member leaves its reflected name unchanged.
    t.state("spawned", &AI::spawned)
        .field("playerObj", &AI::playerObj)
        .field("playerTransform", &AI::playerTransform)
        .field("NPCMgrObj", &AI::NPCMgrObj)
        .field("weaponObj", &AI::weaponObj)
        .field("FPSWalker", &AI::FPSWalker)
        .field("AttackComponent", &AI::AttackComponent)
        .field("WeaponsComponent", &AI::WeaponsComponent)
        .field("CurrentWeaponComponent", &AI::CurrentWeaponComponent)
        .field("TargetHealthComponent", &AI::TargetHealthComponent)
        .field("HealthComponent", &AI::HealthComponent)
        .state("SpawnerComponent", &AI::SpawnerComponent)
        .state("RegistryComponent", &AI::RegistryComponent)
        .state("TargetAIComponent", &AI::TargetAIComponent)
        .field("agent", &AI::agent)
        .field("colliders", &AI::colliders)
        .state("collisionState", &AI::collisionState)
        .field("AnimationComponent", &AI::AnimationComponent)
        .field("AnimatorComponent", &AI::AnimatorComponent)
        .field("animSpeed", &AI::animSpeed)
        .field("recycleNpcObjOnDeath", &AI::recycleNpcObjOnDeath)
        .field("objectWithAnims", &AI::objectWithAnims)
        .field("randomSpawnChance", &AI::randomSpawnChance)
        .field("runSpeed", &AI::runSpeed)
        .field("walkSpeed", &AI::walkSpeed)
        .field("walkAnimSpeed", &AI::walkAnimSpeed)
        .field("runAnimSpeed", &AI::runAnimSpeed)
        .state("speedAmt", &AI::speedAmt)
        .state("lastRunTime", &AI::lastRunTime)
        .field("idleYaw", &AI::idleYaw)
        .field("movingYaw", &AI::movingYaw)
        .state("yawAmt", &AI::yawAmt)
        .field("factionNum", &AI::factionNum)
        .field("ignoreFriendlyFire", &AI::ignoreFriendlyFire)
        .state("playerAttacked", &AI::playerAttacked)
        .state("attackedTime", &AI::attackedTime)
        .field("myTransform", &AI::myTransform)
        .field("upVec", &AI::upVec)
        .field("huntPlayer", &AI::huntPlayer)
        .field("patrolOnce", &AI::patrolOnce)
        .field("walkOnPatrol", &AI::walkOnPatrol)
        .state("curWayPoint", &AI::curWayPoint)
        .field("waypointGroup", &AI::waypointGroup)
        .field("firstWaypoint", &AI::firstWaypoint)
        .field("standWatch", &AI::standWatch)
        .field("followPlayer", &AI::followPlayer)
        .field("followOnUse", &AI::followOnUse)
        .field("leadPlayer", &AI::leadPlayer)
        .field("playerFollow", &AI::playerFollow)
        .state("orderedMove", &AI::orderedMove)
        .state("animInit", &AI::animInit)
        .state("animInitialized", &AI::animInitialized)
        .state("commandedTime", &AI::commandedTime)
        .state("talkedTime", &AI::talkedTime)
        .state("countBackwards", &AI::countBackwards)
        .field("pickNextDestDist", &AI::pickNextDestDist)
        .state("startPosition", &AI::startPosition)
        .state("spawnTime", &AI::spawnTime)
        .field("vocalVol", &AI::vocalVol)
        .field("stayFx1", &AI::stayFx1)
        .field("stayFx2", &AI::stayFx2)
        .field("followFx1", &AI::followFx1)
        .field("followFx2", &AI::followFx2)
        .field("moveToFx1", &AI::moveToFx1)
        .field("moveToFx2", &AI::moveToFx2)
        .field("jokeFx", &AI::jokeFx)
        .field("jokeFx2", &AI::jokeFx2)
        .field("jokeActivate", &AI::jokeActivate)
        .state("jokePlaying", &AI::jokePlaying)
        .state("jokeCount", &AI::jokeCount)
        .field("tauntSnds", &AI::tauntSnds)
        .state("cancelAttackTaunt", &AI::cancelAttackTaunt)
        .state("lastTauntTime", &AI::lastTauntTime)
        .field("tauntDelay", &AI::tauntDelay)
        .field("tauntChance", &AI::tauntChance)
        .field("tauntVol", &AI::tauntVol)
        .field("alertSnds", &AI::alertSnds)
        .field("alertVol", &AI::alertVol)
        .field("alertTaunt", &AI::alertTaunt)
        .field("vocalFx", &AI::vocalFx)
        .field("footstepsFx", &AI::footstepsFx)
        .field("footSteps", &AI::footSteps)
        .field("footStepVol", &AI::footStepVol)
        .field("walkStepTime", &AI::walkStepTime)
        .field("runStepTime", &AI::runStepTime)
        .state("stepInterval", &AI::stepInterval)
        .state("stepTime", &AI::stepTime)
        .field("shootRange", &AI::shootRange)
        .field("attackRange", &AI::attackRange)
        .field("listenRange", &AI::listenRange)
        .field("shotDuration", &AI::shotDuration)
        .field("shootAnimSpeed", &AI::shootAnimSpeed)
        .field("attackRangeAmt", &AI::attackRangeAmt)
        .field("sneakRangeMod", &AI::sneakRangeMod)
        .field("shootAngle", &AI::shootAngle)
        .field("delayShootTime", &AI::delayShootTime)
        .field("randShotDelay", &AI::randShotDelay)
        .field("eyeHeight", &AI::eyeHeight)
        .field("drawDebugGizmos", &AI::drawDebugGizmos)
        .state("target", &AI::target)
        .state("targetVisible", &AI::targetVisible)
        .state("lastVisibleTime", &AI::lastVisibleTime)
        .state("targetPos", &AI::targetPos)
        .state("targetRadius", &AI::targetRadius)
        .state("attackTime", &AI::attackTime)
        .state("attackFinished", &AI::attackFinished)
        .state("turning", &AI::turning)
        .state("cancelRotate", &AI::cancelRotate)
        .state("followed", &AI::followed)
        .state("targetDistance", &AI::targetDistance)
        .state("targetDirection", &AI::targetDirection)
        .state("hits", &AI::hits)
        .state("sightBlocked", &AI::sightBlocked)
        .state("playerIsBehind", &AI::playerIsBehind)
        .state("targetEyeHeight", &AI::targetEyeHeight)
        .state("pursueTarget", &AI::pursueTarget)
        .state("lastVisibleTargetPosition", &AI::lastVisibleTargetPosition)
        .state("timeout", &AI::timeout)
        .state("heardPlayer", &AI::heardPlayer)
        .state("heardTarget", &AI::heardTarget)
        .state("damaged", &AI::damaged)
        .state("damagedState", &AI::damagedState)
        .state("lastDamageTime", &AI::lastDamageTime)
        .state("searchMask", &AI::searchMask)
        .state("attackHit", &AI::attackHit)
        .op("SpawnNPC", &AI::SpawnNPC)
        .op("InitializeAnim", &AI::InitializeAnim)
        .op("TravelToPoint", &AI::TravelToPoint)
        .op("SetSpeed", &AI::SetSpeed)
        .op("CommandNPC", &AI::CommandNPC)
        .op("GoToPosition", &AI::GoToPosition)
        .op("ChangeFaction", &AI::ChangeFaction)
        .op("StandWatch", &AI::StandWatch)
        .op("Patrol", &AI::Patrol)
        .op("AttackTarget", &AI::AttackTarget)
        .op("CanSeeTarget", &AI::CanSeeTarget)
        .op("SearchTarget", &AI::SearchTarget)
        .op("RotateTowards", &AI::RotateTowards)
        .op("Shoot", &AI::Shoot)
        .op("PlayFootSteps", &AI::PlayFootSteps)
        .op("UpdateModelYaw", &AI::UpdateModelYaw);
}

}  // namespace o17
