// SPDX-License-Identifier: MIT
// The player's weapons: the weapons component with its weapon order (one weapon object per slot,
// from 0), the weapon component with the owned flag on each weapon object, the weapon behaviour that
// fires the weapon in hand, grenades, and weapon pick-ups lying in the world.
//
// Firing: a hitscan shot makes a first cast along the view; what it hits takes the weapon's damage
// (NPC health, the player, a push of a rigid body), then the game's weapon hit rule runs for that hit
// (platform/weapon_hit_rule.h). A second cast goes on from just behind the first hit (penetration)
// with reduced damage and without the hit rule. A weapon with a bullet launcher fires sniper bullets
// of the bullet-camera package instead.
#pragma once

#include "platform/behaviour.h"
#include "platform/physics.h"
#include "platform/reflection.h"

#include <string>
#include <vector>

namespace o17 {

class BulletLauncher;
class FpsPlayer;
class Weapons;
class WeaponBehaviour;

/// One hit of the player's weapons or grenades on something that takes damage.
struct WeaponDamage {
    float amount = 0.0f;             ///< hit points
    Vec3 point{0, 0, 0};             ///< where it hit (world space)
    Vec3 direction{0, 0, 1};         ///< travel of the shot, or from the blast outwards (unit)
    float force = 0.0f;              ///< impulse (N·s) for a rigid body or a ragdoll
    bool explosion = false;          ///< a grenade's blast
    bool melee = false;              ///< a melee swing
    GameObject* attacker = nullptr;  ///< the player object that dealt it (may be null)
    Collider* collider = nullptr;    ///< the collider hit (a body part of a character)
};

/// What the player's weapons and grenades hurt: a component (the NPC health, the player) that also
/// derives from this. The weapon looks for it on the collider's object, then on each parent.
class DamageTaker {
public:
    virtual ~DamageTaker() = default;
    virtual void takeWeaponDamage(const WeaponDamage& damage) = 0;
};

/// The game's set-up of the weapons from its purchases, run on create of every weapons component
/// (before any on-start of the scene). Set by the game at start-up; none: nothing happens.
using WeaponPurchaseSetup = void (*)(Weapons& weapons);
void setWeaponPurchaseSetup(WeaponPurchaseSetup setup);

/// Sits on a weapon object; `owned` = the player carries this weapon.
class WeaponComponent : public Component {
public:
    bool owned = false;

    static void bind(TypeBuilder<WeaponComponent>& t);
};

/// The player's weapons: the weapon objects by slot and the slot taken in hand when the player starts.
/// The weapon in hand is chosen in the component's first frame, so that set-ups made by other
/// behaviours' on-start (the sniper levels' first weapon number) take effect.
class Weapons : public Behaviour {
public:
    std::vector<ObjectRef> weaponOrder;
    int firstWeaponNumber = 0;
    ObjectRef playerObj;  ///< the player; unset: the object tagged "Player"

    int currentWeapon = -1;                          ///< slot in hand (-1: none)
    Handle<WeaponBehaviour> currentWeaponComponent;  ///< the weapon behaviour in hand, or none
    float switchTime = -16.0f;                       ///< game time of the last weapon change

    // Grenades: an off-hand throw while the weapon in hand is lowered.
    ObjectRef grenadeTemplate;  ///< a template with a GrenadeProjectile; unset: a built-in grenade
    int grenadeCount = 3;
    float grenadeThrowSpeed = 14.0f;    ///< metres per second
    float grenadeReleaseDelay = 0.35f;  ///< seconds from the press until the grenade leaves the hand
    float grenadeRecoverTime = 0.4f;    ///< seconds after the release until the weapon is back up
    bool offhandThrowActive = false;    ///< an off-hand throw is under way

    float pickUpRange = 2.5f;  ///< metres within which a weapon pick-up can be taken

    /// The weapon object of `slot`, or null when the slot is outside the order or empty.
    GameObject* weaponObject(int slot) const;
    bool isOwned(int slot) const;
    /// Sets the owned flag of `slot` (no-op for an empty slot).
    void setOwned(int slot, bool owned);
    /// Takes the weapon of `slot` in hand when it is owned; true when it is in hand afterwards.
    bool SelectWeapon(int slot);
    /// The next owned weapon after the one in hand (wrapping round).
    void NextWeapon();
    void ThrowGrenade();
    /// Drops the weapon in hand as a pick-up in front of the player (kept when it is the only one).
    void DropWeapon();
    /// Takes the nearest weapon pick-up within `pickUpRange`.
    void PickUpWeapon();
    FpsPlayer* player() const;

    void onCreate() override;
    void onUpdate() override;

    static void bind(TypeBuilder<Weapons>& t);

private:
    Routine offhandThrow();
    void handleInput();
    int firstOwnedFrom(int slot) const;
    bool started_ = false;
};

/// The weapon behaviour on each weapon object: fire, magazine and reload, aiming, melee. Only the
/// weapon in hand (its object active) acts.
class WeaponBehaviour : public Behaviour {
public:
    float damage = 25.0f;                ///< hit points per hit of the first cast
    float range = 300.0f;                ///< metres
    float fireRate = 0.1f;               ///< seconds between shots
    bool semiAuto = false;               ///< one shot per press
    int projectileCount = 1;             ///< pellets per shot (shotguns)
    float hipSpread = 1.5f;              ///< degrees of random deviation from the hip
    float zoomSpread = 0.2f;             ///< degrees while aiming
    float hitForce = 6.0f;               ///< impulse (N·s) on a rigid body hit
    bool penetrate = true;               ///< make the second cast
    float penetrateDamageFactor = 0.5f;  ///< share of `damage` the second cast does
    int layerMask = ~(1 << 2);           ///< layers the casts see (every layer but 2, "Ignore Raycast")
    float penetrateDepth = 0.5f;         ///< thickest cover (metres) the second cast goes through

    int bulletsPerClip = 30;
    int bulletsLeft = 30;  ///< rounds in the magazine
    int ammo = 120;        ///< spare rounds
    float reloadTime = 1.6f;
    bool reloading = false;
    float reloadEndTime = 0.0f;

    bool canZoom = true;
    float zoomFOV = 40.0f;  ///< the main camera's field of view while aiming once ready
    float normalFOV = 60.0f;
    float readyTime = 0.5f;            ///< seconds after a weapon change before it fires or aims
    bool fpZoomInThirdPerson = false;  ///< aiming in third person switches the view to first person

    bool silentShots = false;       ///< NPCs do not hear these shots
    float shootStartTime = -16.0f;  ///< game time of the last shot
    int shotsFired = 0;             ///< shots since the weapon was made

    float recoilUp = 0.8f;     ///< degrees of view kick per shot
    float recoilSide = 0.25f;  ///< largest sideways kick per shot

    // Melee: a swing lands after `meleeSwingTime`.
    bool allowMelee = true;
    float meleeDamage = 60.0f;
    float meleeRange = 1.8f;
    float meleeSwingTime = 0.35f;
    float meleeCooldown = 0.8f;
    float meleeSwingDelay = 0.0f;  ///< `meleeSwingTime` while a swing is under way, else exactly 0
    float lastMeleeTime = -16.0f;

    float releaseTimer = -16.0f;  ///< game time the last off-hand grenade left the hand

    Handle<BulletLauncher> bulletLauncher;  ///< set: shots are sniper bullets
    bool droppable = true;

    std::string fireSound = "rifle_shot";
    std::string emptySound;  ///< "" = silent
    float fireVolume = 0.8f;
    ObjectRef muzzleFlash;  ///< switched on for a moment at every shot

    /// One shot now when the weapon can fire (ready, not reloading, not swinging, rounds left);
    /// true when it fired.
    bool Fire();
    /// Starts a reload when the magazine is not full and spare rounds are left.
    void Reload();
    /// Starts a melee swing when allowed and not cooling down.
    void Melee();
    /// Ready to fire: past the weapon change's ready time, no swing, no reload, no off-hand throw.
    bool ready() const;
    /// Share 0..1 of the reload done by now; 0 when not reloading.
    float reloadProgress() const;
    Weapons* weapons() const;
    FpsPlayer* player() const;

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

    static void bind(TypeBuilder<WeaponBehaviour>& t);

private:
    void handleInput();
    void updateZoom();
    void finishReload();
    void shootHitscan();
    void penetrateFrom(const RaycastHit& first, const Vec3& dir, GameObject* self);
    void shootBullet();
    Vec3 spreadDirection(const Vec3& forward) const;
    /// Where the rounds leave the weapon: its flash object, else the front of the weapon.
    Vec3 barrel() const;
    /// The end of the soldier's rifle while the player is seen in third person, else null.
    const Transform* thirdPersonMuzzle() const;
    /// Where a round's tracer starts: the muzzle seen (the soldier's in third person).
    Vec3 shotStart() const;
    /// The shot's flash and spent case, at the weapon seen: the one in view, or the soldier's in
    /// third person.
    void showShot() const;
    Routine meleeSwing();
    Routine flashMuzzle();
    float nextFireTime_ = -1e9f;  ///< game time the next shot may go off
    bool triggerReleased_ = true;
};

/// A thrown grenade: explodes after its fuse; everything within `blastRadius` takes damage that falls
/// off linearly with the distance from the blast (NPCs take it as an explosion).
class GrenadeProjectile : public Behaviour {
public:
    float fuseTime = 3.0f;
    float blastRadius = 8.0f;  ///< metres
    float damage = 150.0f;     ///< at the centre
    float blastForce = 25.0f;  ///< impulse (N·s) at the centre on rigid bodies
    std::string explosionSound = "explosion";
    ObjectRef explosionEffect;  ///< template placed at the blast for a few seconds
    ObjectRef thrower;          ///< the player who threw it
    bool exploded = false;

    /// Blows up now (once).
    void Explode();
    /// Damage a target at `distance` metres from the blast takes.
    float damageAt(float distance) const;

    void onStart() override;

    static void bind(TypeBuilder<GrenadeProjectile>& t);

private:
    Routine fuse();
};

/// A weapon lying in the world that the player can pick up: its slot in the weapon order.
class WeaponPickup : public Component {
public:
    int weaponNumber = 0;

    static void bind(TypeBuilder<WeaponPickup>& t);
};

}  // namespace o17
