// SPDX-License-Identifier: MIT
// NPC soldiers of the first-person package: the brain the package talks to (the game's AI derives
// from it), the NPC health with its hit locations, the NPC's gun, the registry of every NPC with its
// closest-target search, the spawner, move triggers and waypoint groups.
//
// Scene arrangement the package expects:
//   NPC object: NavMeshAgent, the AI (an NpcBrain), NpcHealth, NpcAttack, optionally a MinimapMarker;
//       its children carry the colliders, and a collider object with an NpcHitLocation scales the
//       damage that reaches the health through it.
//   One object named "NPC Manager" carries the NpcRegistry.
// Factions: 1 fights with the player, 2 against the player and faction 1, 3 against everybody.
// Every reference is optional: a missing one skips the step that needs it.
#pragma once

#include "platform/behaviour.h"
#include "platform/event.h"
#include "platform/fps_weapons.h"
#include "platform/reflection.h"
#include "platform/ui.h"

#include <memory>
#include <string>
#include <vector>

namespace o17 {

class AudioSource;
class NavMeshAgent;
class NpcHealth;
class NpcHitLocation;
class NpcRegistry;
class NpcSpawner;

/// Name of the scene object that carries the registry.
inline constexpr const char* kNpcManagerName = "NPC Manager";

/// True when NPCs of faction `a` fight NPCs of faction `b`: factions 1, 2 and 3 fight every faction
/// but their own; any other number fights nobody and is fought by nobody.
inline bool npcFactionsAreEnemies(int a, int b) { return a != b && a >= 1 && a <= 3 && b >= 1 && b <= 3; }

/// The brain of an NPC: what the package reads and writes of the game's AI, and the commands it gives
/// it. The AI derives from it (`using Base = NpcBrain;`) and lists these fields in its own table, so
/// its field order stays its own; this class reflects only the use action.
class NpcBrain : public Behaviour {
public:
    bool spawned = false;                     ///< made by a spawner (which spawns it itself)
    int factionNum = 1;                       ///< 1, 2 or 3 (see above)
    bool ignoreFriendlyFire = false;          ///< the player's shots never turn this NPC against the player
    bool playerAttacked = false;              ///< the player's hit turned this NPC on the player
    float attackedTime = -16.0f;              ///< game time of the last hit taken
    bool huntPlayer = false;                  ///< a hunter: the closest-target search always gives it the player
    bool followPlayer = false;                ///< follows the player (the registry moves following NPCs)
    bool followOnUse = false;                 ///< the player's use action commands this NPC
    bool heardPlayer = false;                 ///< heard the player shoot: sneaking does not shorten its search
    bool damaged = false;                     ///< a hit made it pick its attacker as target
    bool playerIsBehind = false;              ///< unalerted with the player behind it: melee does 32 times the damage
    float sneakRangeMod = 0.4f;               ///< search range factor for a crouching player (0.75 of it when prone)
    float eyeHeight = 0.4f;                   ///< metres above its position
    ObjectRef target;                         ///< whom it fights: the player, the lean object or another NPC
    Handle<NpcBrain> TargetAIComponent;       ///< the target's brain when the target is an NPC
    float targetEyeHeight = 0.0f;             ///< height of the aim point above the target's position
    Vec3 lastVisibleTargetPosition{0, 0, 0};  ///< where its gun fires
    Handle<NpcSpawner> SpawnerComponent;      ///< the spawner that made it, if any
    Handle<NpcRegistry> RegistryComponent;    ///< the registry it joined, if any
    Handle<NavMeshAgent> agent;               ///< its navigation agent
    Handle<AudioSource> vocalFx;              ///< its voice (stopped at death)

    /// Picks its first behaviour (also called again by the spawner for the NPCs it makes).
    virtual void SpawnNPC() = 0;
    /// Goes to `position`, running when `runToPos`.
    virtual void GoToPosition(Vec3 position, bool runToPos) = 0;
    /// The player's command: follow, or stay.
    virtual void CommandNPC() = 0;

    /// The player's use action ("OnPlayerUse"): commands a friendly NPC that takes orders.
    void OnPlayerUse();
    /// The eye: position + world up × `eyeHeight`.
    Vec3 eyePosition() const;
    /// Where others aim at it: position + its own up × `eyeHeight`.
    Vec3 targetPoint() const;

    static void bind(TypeBuilder<NpcBrain>& t);
};

/// The game's rules that run inside the NPC health (the kill bookkeeping), set at start-up.
using NpcHealthRule = void (*)(NpcHealth& health);
/// `onStart` runs in the health's on-start, `everyFrame` after its own per-frame steps; null: nothing.
void setNpcKillBookkeeping(NpcHealthRule onStart, NpcHealthRule everyFrame);
/// The game's reward of a head shot: a player's shot that is no explosion killed an NPC through
/// `location`, which has a head-shot sound, from less than `headShotRange`; once per location.
using NpcHeadShotRule = void (*)(NpcHitLocation& location);
void setNpcHeadShotRule(NpcHeadShotRule rule);

/// The NPC's health: takes the damage of hits (through its hit locations), turns the NPC on its
/// attacker, and at death takes the NPC out of the fight and lets its body fall like a rag doll.
/// The fields after `onDeath` belong to the game's kill bookkeeping.
class NpcHealth : public Behaviour, public DamageTaker {
public:
    float hitPoints = 100.0f;
    float maximumHitPoints = 100.0f;  ///< the 65 % retarget threshold is a share of this
    ObjectRef bodyObj;                ///< what falls at death (the model); unset: the NPC's own object
    float fallAcceleration = 720.0f;  ///< degrees per second² of the fall
    std::string painSound;            ///< clip played at each hit that does not kill ("" = silent)
    std::string dieSound;             ///< clip played at death
    float soundVolume = 0.8f;
    bool removeBody = true;  ///< the body is destroyed `bodyStayTime` seconds after death
    float bodyStayTime = 30.0f;
    std::string deadTag = "Untagged";  ///< the NPC object's tag from its death on ("" = keep)
    Event onDeath;                     ///< calls made once at death (mission objectives)
    bool dead = false;

    ObjectRef Enemy;                      ///< the NPC's own object: marker removed, health off at the kill
    std::vector<ObjectRef> scoreobjects;  ///< not used by the bookkeeping
    int curentindex = 0;
    int score = 0;  ///< stored "score", read on start and every frame
    int currentscore = 0;
    Handle<Text> textScore;
    int counter = 0;                    ///< kills counted by this component
    static Handle<NpcHealth> instance;  ///< the NPC health created last
    bool ISTDM = false;

    /// A hit of `damage` hit points from no known attacker (scenes, messages).
    void ApplyDamage(float damage);
    /// A hit of the player's weapons, an NPC's gun or a blast: retarget rule, then the damage.
    void takeWeaponDamage(const WeaponDamage& damage) override;
    /// Dies now (once): out of the registry and its spawner, brain stopped, body falls.
    void Die();
    /// The NPC's brain, or null.
    NpcBrain* brain() const;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    static void bind(TypeBuilder<NpcHealth>& t);

private:
    void turnOnAttacker(const WeaponDamage& damage, NpcBrain& ai);
    void stopBrain();
    void playSound(const std::string& clip);
    Routine fall(Vec3 direction);
    Vec3 lastHitDirection_{0, 0, 0};
};

/// A body part's collider: hits through it do `damageFactor` times the damage to the NPC's health.
class NpcHitLocation : public Component, public DamageTaker {
public:
    float damageFactor = 1.0f;
    std::string headShotSound;  ///< set on the head: a killing shot through it is a head shot
    float headShotVolume = 1.0f;
    float headShotRange = 15.0f;   ///< the shooter stands less than this far from the location
    Handle<NpcHealth> health;      ///< unset: the NPC health on this object or a parent
    bool headShotCounted = false;  ///< this location has paid its head shot

    void takeWeaponDamage(const WeaponDamage& damage) override;
    NpcHealth* target() const;

    static void bind(TypeBuilder<NpcHitLocation>& t);

private:
    bool isHeadShot(const WeaponDamage& damage, bool wasAlive, const NpcHealth& h) const;
};

/// The NPC's gun: `Fire` shoots a burst from the NPC's eye at the brain's `lastVisibleTargetPosition`,
/// each round deviating by up to `inaccuracy` degrees; what it hits takes `damage` (the player, NPCs).
class NpcAttack : public Behaviour {
public:
    float range = 120.0f;    ///< metres
    float fireRate = 0.12f;  ///< seconds between the rounds of a burst
    int burstMin = 2;        ///< rounds per burst, drawn from [burstMin, burstMax]
    int burstMax = 4;
    float inaccuracy = 2.5f;          ///< degrees
    float damage = 6.0f;              ///< hit points per round
    float force = 2.0f;               ///< impulse (N·s) on what a round hits
    unsigned layerMask = ~(1u << 2);  ///< every layer but "Ignore Raycast"
    std::string fireSound = "rifle_shot";
    float fireVolume = 0.9f;
    bool melee = false;         ///< a blow (a zombie's): no muzzle flash, the damage counts as melee
    ObjectRef muzzle;           ///< where the flash shows; unset: the eye
    ObjectRef muzzleFlash;      ///< switched on for a moment at every round
    Handle<AudioSource> gunFx;  ///< unset: one is added to the NPC on create
    bool firing = false;        ///< a burst is under way
    int shotsFired = 0;
    float lastFireTime = -16.0f;

    /// Starts a burst (ignored while one is under way).
    void Fire();
    /// One round now, from the eye at the brain's aim point.
    void FireOneShot();
    /// Ends a burst under way (the NPC died).
    void CeaseFire();

    void onCreate() override;

    static void bind(TypeBuilder<NpcAttack>& t);

private:
    Vec3 eye() const;
    Vec3 aimPoint() const;
    Vec3 deviate(const Vec3& direction) const;
    Routine burst();
    Routine flash();
};

namespace fps {
class NpcTargetGrid;
struct NpcSpot;
}  // namespace fps

/// Every NPC of the scene, with the closest-target search the NPCs' watch loops run (about three times
/// a second each). The search is served from a grid over the NPCs' positions, taken once per frame.
class NpcRegistry : public Behaviour {
public:
    std::vector<Handle<NpcBrain>> Npcs;  ///< every registered NPC, in registration order
    ObjectRef playerObj;                 ///< the player; unset: the object tagged "Player"

    NpcRegistry();
    ~NpcRegistry() override;

    /// Adds an NPC (once) and records the registry on it.
    void Register(NpcBrain& npc);
    void Unregister(NpcBrain& npc);
    /// The closest-target search for the NPC `npcObj` with brain `ai`, standing at `position`, within
    /// `range`, of `faction`: the nearest enemy NPC, or the player when nearer and within the player
    /// range (shortened while the player sneaks, unless heard); a hunter always gets the player.
    /// Writes the choice into `ai` and returns whether anything was chosen.
    bool FindClosestTarget(GameObject* npcObj, NpcBrain& ai, Vec3 position, float range, int faction);
    /// Sends every following friendly NPC to `position` at a run.
    void MoveFollowingNpcs(Vec3 position);
    /// Takes the NPCs' positions again now (they are taken once per frame otherwise): for code that
    /// moves NPCs and searches again within the same frame.
    void refreshIndex();

    static void bind(TypeBuilder<NpcRegistry>& t);

private:
    GameObject* player() const;
    void ensureIndex();
    std::unique_ptr<fps::NpcTargetGrid> grid_;
    std::vector<fps::NpcSpot> spots_;  ///< the list being filled; swapped with the grid's each frame
    ObjectRef taggedPlayer_;           ///< the object tagged "Player" when `playerObj` is unset
    long indexedFrame_ = -1;
    bool dirty_ = true;
};

/// Makes NPCs from a template at its spawn points, up to `maxActiveNpcs` alive at once and `totalNpcs`
/// in all, one every `spawnInterval` seconds; each is made with `spawned` set, spawned by the spawner
/// and sent at a run to `destination`.
class NpcSpawner : public Behaviour {
public:
    ObjectRef npcTemplate;               ///< a template (or scene object) with an NPC brain
    std::vector<ObjectRef> spawnPoints;  ///< taken in turn; none: the spawner's own place
    ObjectRef destination;               ///< where new NPCs go; unset: the spawner's own place
    int maxActiveNpcs = 3;
    int totalNpcs = 0;  ///< 0: no limit
    float spawnInterval = 5.0f;
    bool spawnOnStart = true;
    std::vector<Handle<NpcBrain>> npcs;  ///< the living NPCs it made
    int spawnedCount = 0;

    /// Makes one NPC now when the limits allow; the new NPC's object, or null.
    GameObject* SpawnNpc();
    /// Forgets a dead NPC (its place becomes free).
    void RemoveNpc(NpcBrain& npc);

    void onStart() override;

    static void bind(TypeBuilder<NpcSpawner>& t);

private:
    Routine SpawnLoop();
    bool canSpawn();
    Transform& nextSpawnPoint();
    GameObject* holder();
    ObjectRef holder_;
    /// Every living NPC it made, with a brain or not: what the cap counts.
    std::vector<ObjectRef> made_;
    int nextPoint_ = 0;
};

/// A trigger zone: when the player enters, the listed NPCs (and, if asked, every following NPC) go to
/// `destination`. The object needs a trigger collider.
class NpcMoveTrigger : public Behaviour {
public:
    std::vector<ObjectRef> npcsToMove;
    ObjectRef destination;  ///< unset: the trigger's own place
    bool runToPos = true;
    bool moveFollowingNpcs = false;
    bool triggerOnce = true;
    bool triggered = false;

    /// Sends the NPCs now.
    void MoveNpcs();

    void onTriggerEnter(Collider& other) override;

    static void bind(TypeBuilder<NpcMoveTrigger>& t);
};

/// An ordered list of waypoints for patrols. An empty list is filled from the object's children.
class WaypointGroup : public Component {
public:
    std::vector<ObjectRef> wayPoints;

    int count() const;
    /// Waypoint `index` (from 0), or null when outside the list or gone.
    Transform* waypoint(int index) const;
    /// Index of `waypoint` in the list, or -1.
    int indexOf(const GameObject* waypoint) const;

    void onCreate() override;

    static void bind(TypeBuilder<WaypointGroup>& t);
};

}  // namespace o17
