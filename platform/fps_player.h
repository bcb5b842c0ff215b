// SPDX-License-Identifier: MIT
// The first-person player: its health, its movement state (the walker), the look controller on the
// camera pivot, the input state read from the virtual input, and the pieces that give the view its
// feel (sights controller, gun sway, camera animation offsets) plus an optional world recenter.
//
// Scene arrangement the package expects:
//   player object (tag "Player"): CharacterController (the body capsule), FpsPlayer, FpsWalker,
//       PlayerInput, SightsController, optionally WorldRecenter; its origin is at the feet.
//   camera pivot: LookController, CameraAnimOffsets; the main camera is its child.
//   weapon object (the player's `weaponObj`): Weapons, GunSway; one child per weapon.
// Every reference is optional: a missing one skips the step that needs it.
#pragma once

#include "platform/behaviour.h"
#include "platform/fps_weapons.h"
#include "platform/hud.h"
#include "platform/physics.h"
#include "platform/reflection.h"
#include "platform/ui.h"

namespace o17 {

class FpsWalker;
class LookController;
class PlayerInput;

/// The named message the player's use action sends to what it looks at (the object hit and then each
/// of its parents, until a behaviour takes it). Receivers are optional.
inline constexpr const char* kPlayerUseMessage = "OnPlayerUse";

/// The player: health, the aiming flag and the weapon object. Game rules that extend the player (the
/// rewarded revive) derive from it: their on-start and every-frame additions run first and then call
/// these hooks, so the package's own per-frame work comes after them.
class FpsPlayer : public Behaviour, public DamageTaker {
public:
    float hitPoints = 100.0f;         ///< health; the player dies at 0
    float maximumHitPoints = 100.0f;  ///< healing never goes above this
    bool zoomed = false;              ///< aiming down the sights (set by the weapon in hand)
    /// Root removal: on create the player object leaves its parent and stands at the scene root, so
    /// nothing above it drags it around. When false it stays under the walker's main object.
    bool removePrefabRoot = true;
    ObjectRef weaponObj;            ///< the object that carries the weapons and the gun sway
    /// The weapon in hand (the weapons' current one), or none.
    Handle<WeaponBehaviour> weaponInHand() const;
    ObjectRef cameraObj;            ///< the main camera: shots and the use action start at its position
    float useRange = 2.5f;          ///< metres the use action reaches
    bool dead = false;              ///< health has reached 0; movement, look and weapons stop
    float lastDamageTime = -16.0f;  ///< game time of the last damage taken
    bool lastDamageFromKnown = false;  ///< the last damage came from a known place
    Vec3 lastDamageFrom{0, 0, 0};      ///< that place (world): the attacker, or back along the shot
    std::string painSound;          ///< clip played when hurt ("" = silent)
    float painVolume = 0.7f;

    /// Takes `damage` hit points (ignored when dead, not positive or not a number).
    void ApplyDamage(float damage);
    /// A grenade of the player's own (or a stray shot) hurts the player like any damage.
    void takeWeaponDamage(const WeaponDamage& damage) override;
    /// Adds `amount` hit points, up to `maximumHitPoints` (not while dead).
    void HealPlayer(float amount);
    /// The use action: the first collider within `useRange` along the view gets `kPlayerUseMessage`.
    void UseObject();
    /// What the use action would reach now (the object that takes the message), or null.
    GameObject* useTarget() const;

    FpsWalker* walker() const;
    PlayerInput* input() const;
    /// The transform shots and the use action start from: the camera, else the player's eye.
    Vec3 viewOrigin() const;
    Vec3 viewForward() const;

    void onCreate() override;
    void onUpdate() override;

    static void bind(TypeBuilder<FpsPlayer>& t);

private:
    void takeDamage(float damage);
};

/// The input state: the virtual buttons and axes the player reads, refreshed once per frame (the
/// first reader of a frame refreshes it, so every reader in that frame sees the same values).
class PlayerInput : public Behaviour {
public:
    bool inputEnabled = true;  ///< false: every value reads as released / zero
    /// When set, the move axes are read only while this object is active (the movement group that
    /// the level set-up switches off in sniper levels); likewise sprinting and `runGroup`.
    ObjectRef movementGroup;
    ObjectRef runGroup;

    bool toggleCameraPress = false;  ///< camera toggle went down this frame
    bool toggleCameraHold = false;
    float moveX = 0.0f;  ///< strafe, -1 left .. 1 right
    float moveY = 0.0f;  ///< -1 back .. 1 forward
    float lookX = 0.0f;  ///< view turn this frame, degrees-ish, positive right
    float lookY = 0.0f;  ///< positive up
    float scrollWheel = 0.0f;
    bool fireHold = false;
    bool firePress = false;
    bool zoomHold = false;
    bool reloadPress = false;
    bool jumpPress = false;
    bool jumpHold = false;
    bool sprintHold = false;
    bool crouchPress = false;
    bool pronePress = false;
    bool grenadeHold = false;
    bool grenadePress = false;
    bool meleePress = false;
    bool weaponChangePress = false;
    bool pickUpPress = false;
    bool dropPress = false;
    bool usePress = false;
    bool leanLeftHold = false;
    bool leanRightHold = false;

    /// Reads the virtual input for this frame (once; later calls in the same frame do nothing).
    void poll();

    void onUpdate() override;

    static void bind(TypeBuilder<PlayerInput>& t);

private:
    void clear();
    long polledFrame_ = -1;
};

/// The walker: the player's movement through its body capsule (a CharacterController on the player
/// object) with gravity, jumps, falls, stances, sprinting, swimming and leaning.
class FpsWalker : public Behaviour {
public:
    // Speeds in metres per second.
    float walkSpeed = 4.0f;
    float sprintSpeed = 7.5f;
    float crouchSpeed = 2.0f;
    float proneSpeed = 0.8f;
    float swimSpeed = 3.0f;
    float backwardSpeedFactor = 0.7f;  ///< walking backwards is slower
    float jumpSpeed = 4.5f;            ///< upward speed at take-off
    float gravityMultiplier = 1.0f;
    float acceleration = 12.0f;  ///< how quickly the horizontal speed follows the input (per second)
    float airControl = 0.3f;     ///< share of `acceleration` while in the air

    // Stances: capsule heights and eye heights above the feet, in metres.
    float standingHeight = 1.8f;
    float crouchHeight = 1.1f;
    float proneHeight = 0.8f;
    float standingEyeHeight = 1.6f;
    float crouchEyeHeight = 0.95f;
    float proneEyeHeight = 0.45f;
    float stanceSpeed = 6.0f;  ///< how quickly the capsule and the eye follow a stance change

    // Falls.
    float fallDamageThreshold = 5.0f;    ///< metres of free fall taken without harm
    float fallDamageMultiplier = 10.0f;  ///< hit points per metre beyond the threshold

    /// Swimming: the player swims while the eye is below this height (world y). Default: no water.
    float waterLevel = -1000.0f;

    // Leaning.
    float leanDistance = 0.6f;  ///< sideways eye shift at full lean, metres
    float leanSpeed = 4.0f;     ///< lean amount per second
    ObjectRef leanObj;          ///< placed at the leaning eye every frame (NPCs aim at it)
    Handle<Collider> leanCol;   ///< on `leanObj`; live only while leaning

    ObjectRef mainObj;                    ///< the object the player hangs under when the player keeps its parent
    Handle<CharacterController> capsule;  ///< the body capsule; found on the player object when unset
    float camDampTime = 0.08f;            ///< smoothing time of the eye height for the camera, seconds

    // Movement state, read by the camera, the weapons and the NPCs.
    bool grounded = false;
    bool moving = false;
    bool sprintActive = false;
    bool crouched = false;
    bool prone = false;
    bool swimming = false;
    bool jumping = false;          ///< from take-off until landing
    float fallingDistance = 0.0f;  ///< metres fallen since the top of the current fall
    float inputX = 0.0f;           ///< strafe input this frame (-1..1)
    float inputY = 0.0f;           ///< forward input this frame (-1..1)
    float leanAmt = 0.0f;          ///< -1 full left .. 1 full right
    float leanPos = 0.0f;          ///< sideways eye shift now, metres (negative = left)
    float midPos = 1.6f;           ///< eye height above the feet now
    float dropTime = -16.0f;       ///< game time the player last let go of a carried object
    Vec3 velocity{0, 0, 0};        ///< metres per second

    /// Stands up when possible (prone → crouch → stand needs head room); true when it changed.
    bool StandUp();
    void ToggleCrouch();
    void ToggleProne();
    /// The eye position in world space (with the lean).
    Vec3 eyePosition() const;
    /// The capsule, from the field or the player object.
    CharacterController* body() const;
    /// Records that the player let go of a carried object now (`dropTime`).
    void noteDrop();

    void onCreate() override;
    void onUpdate() override;

    static void bind(TypeBuilder<FpsWalker>& t);

private:
    float targetHeight() const;
    float targetEyeHeight() const;
    bool headRoomFor(float height) const;
    void readInput(const PlayerInput* in);
    void updateStance(float dt);
    void updateLean(const PlayerInput* in, float dt);
    void move(const PlayerInput* in, float dt);
    void trackFall(float startY);
    void land();
    void updateSwimming();
    float moveSpeed() const;

    float fallTopY_ = 0.0f;
    bool wasGrounded_ = true;
};

/// The look controller on the camera pivot: turns the player (yaw) and the pivot (pitch) from the
/// look input, with recoil that the weapons kick in and that returns by itself.
class LookController : public Behaviour {
public:
    ObjectRef playerObj;  ///< the player object it turns
    float sensitivity = 1.0f;
    float zoomSensitivity = 0.5f;  ///< factor while aiming
    float minimumY = -85.0f;       ///< lowest `vertical` (looking down)
    float maximumY = 85.0f;
    float recoilRecoverySpeed = 8.0f;  ///< recoil decays by this factor per second
    float ignoreInputTime = 0.1f;      ///< seconds after `playerMovedTime` in which look input is ignored

    float horizontal = 0.0f;            ///< heading, degrees
    float vertical = 0.0f;              ///< tilt, degrees, positive up
    float recoilY = 0.0f;               ///< vertical recoil, degrees (up)
    float recoilX = 0.0f;               ///< horizontal recoil, degrees
    float horizontalDelta = 0.0f;       ///< heading change of this frame
    Quat xQuat{1, 0, 0, 0};             ///< heading rotation in force
    Quat yQuat{1, 0, 0, 0};             ///< tilt rotation in force
    Quat originalRotation{1, 0, 0, 0};  ///< base rotation the two are applied to
    float playerMovedTime = -16.0f;     ///< game time the camera last moved the player or the view
    bool thirdPerson = false;           ///< the third-person camera turns the pivot; this only keeps the angles
    bool idleRotate = false;            ///< the camera orbits an idle player: the player is not turned

    /// Adds recoil (degrees) from a shot.
    void kick(float up, float side);

    void onUpdate() override;

    static void bind(TypeBuilder<LookController>& t);

private:
    void applyRotations();
    bool initialised_ = false;
};

/// The sights controller: the weapon's bob, its side and raise offsets from turning and moving, the
/// lowering on landing (jump amount) and the roll settings the camera reads.
class SightsController : public Behaviour {
public:
    ObjectRef gunObj;  ///< the weapon object it moves; unset: the player's weapon object

    /// Bob amounts the camera multiplies the camera animation offsets with, per axis; these are the
    /// values in force, set every frame from the bases below by the stance and the aiming flag.
    Vec3 camPosBobAmt{1, 1, 0};
    Vec3 camAngleBobAmt{1, 1, 1};
    Vec3 walkPosBob{1, 1, 0};
    Vec3 walkAngleBob{1, 1, 1};
    float zoomBobFactor = 0.2f;
    float sprintBobFactor = 1.6f;
    float crouchBobFactor = 0.6f;

    // Rolls (degrees-ish factors) and return speeds the camera uses.
    float sprintStrafeRoll = 2.0f;
    float walkStrafeRoll = 1.0f;
    float lookRoll = 0.02f;
    float bulletTimeLookRoll = 0.01f;
    float swimLookRoll = 0.04f;
    float rollReturnSpeed = 4.0f;
    float swimRollReturnSpeed = 2.0f;

    // Weapon offsets.
    float gunBobAmount = 0.015f;  ///< metres of weapon bob while walking
    float sideAmount = 0.002f;    ///< metres of side shift per unit of turn
    float raiseAmount = 0.002f;   ///< metres of raise per unit of tilt
    float maxOffset = 0.05f;
    float offsetSpeed = 8.0f;  ///< how quickly side and raise follow
    float side = 0.0f;         ///< side offset now (the camera zeroes it)
    float raise = 0.0f;        ///< raise offset now (the camera zeroes it)
    float jumpAmt = 0.0f;      ///< set by the camera: negative lowers the weapon (landing)
    Vec3 gunBasePos{0, 0, 0};  ///< the weapon's rest position (taken on start)

    void onStart() override;
    /// After the camera has placed the view, so the weapon sits where the view is this frame.
    void onLateUpdate() override;

    static void bind(TypeBuilder<SightsController>& t);

private:
    void placeGun(float bobFactor);
    float bobPhase_ = 0.0f;
};

/// Gun sway: the weapon lags behind the view when turning. The camera disables it in third person.
class GunSway : public Behaviour {
public:
    ObjectRef playerObj;      ///< whose input turns the view; unset: the object tagged "Player"
    float swayAmount = 0.6f;  ///< degrees of lag per unit of turn
    float maxSway = 4.0f;
    float swaySpeed = 6.0f;
    float localSide = 0.0f;   ///< yaw lag now, degrees
    float localRaise = 0.0f;  ///< pitch lag now, degrees

    void onUpdate() override;

    static void bind(TypeBuilder<GunSway>& t);
};

/// Camera animation offsets: the head-bob curves of walking, running and landing, for the camera
/// to scale by the sights controller's bob amounts.
class CameraAnimOffsets : public Behaviour {
public:
    ObjectRef playerObj;     ///< whose walker drives the bob; unset: the object tagged "Player"
    float bobSpeed = 9.0f;   ///< radians per second of the bob cycle at walking speed
    float posBobX = 0.03f;   ///< metres of side sway
    float posBobY = 0.05f;   ///< metres of up-and-down
    float angleBob = 0.04f;  ///< degrees of nod and roll pushed per frame (the camera adds them up)
    float settleSpeed = 6.0f;
    Vec3 camPosAnim{0, 0, 0};    ///< position animation (x, y) this frame
    Vec3 camAngleAnim{0, 0, 0};  ///< angle animation (x, y, z) this frame

    void onUpdate() override;

    static void bind(TypeBuilder<CameraAnimOffsets>& t);

private:
    float phase_ = 0.0f;
};

/// World recenter: when the player wanders farther than `threshold` from the origin, every scene
/// root is shifted back so that the player stands near the origin again (keeps positions precise).
class WorldRecenter : public Behaviour {
public:
    float threshold = 1000.0f;    ///< metres on the ground plane
    float recenterTime = -16.0f;  ///< game time of the last recentring

    void onUpdate() override;

    static void bind(TypeBuilder<WorldRecenter>& t);
};

/// The player's part of the heads-up display: the magazine and the spare rounds of the weapon in
/// hand, its name and a reload prompt when the magazine is empty, in labels of the scene; and what
/// the HUD overlay draws: the crosshair's spread, the sniper scope while aiming a sniper rifle, the
/// red edge when the player is hurt with the bearing of the harm.
class PlayerHud : public Behaviour {
public:
    ObjectRef playerObj;           ///< unset: the object tagged "Player"
    Handle<HudOverlay> overlay;    ///< unset: the one on this object
    Handle<Text> ammoText;         ///< "30 / 120": rounds in the magazine / spare rounds
    Handle<Text> weaponText;       ///< the weapon's name
    ObjectRef reloadPrompt;        ///< shown while the magazine is empty (a label, "RELOAD")
    ObjectRef useButton;           ///< shown while the player faces something to use (a touch control)
    Handle<Text> grenadeText;      ///< "GRENADES 3": the grenades left
    float shotBloom = 1.5f;        ///< degrees the crosshair opens at a shot
    float bloomRecovery = 6.0f;    ///< how quickly it closes again, per second
    float bloom = 0.0f;            ///< the opening now, degrees
    float lastHitPoints = -1.0f;   ///< the health seen last frame (-1: not yet seen)

    void onUpdate() override;

    static void bind(TypeBuilder<PlayerHud>& t);

private:
    FpsPlayer* player() const;
    void showWeapon(const WeaponBehaviour* weapon, HudOverlay* hud);
    void showHurt(const FpsPlayer& p, HudOverlay* hud);
    void showGrenades(const Weapons* weapons);
    void showUse(const FpsPlayer* p);
    float lastShot_ = -16.0f;
};

/// The rifle the player's soldier holds in third person: the model of the weapon in hand (its parts
/// copied into the soldier's hand in place of the soldier model's plain rifle), raised with the view
/// and aimed at what the view's centre looks at. On the body, after its Animation: the arms the
/// clips posed this frame are turned up or down with the view, then the rifle is pointed.
class HeldRifle : public Behaviour {
public:
    ObjectRef playerObj;  ///< the player: its weapons and its view

    /// The end of the rifle the soldier `body` holds: the held weapon's muzzle, else the model's own.
    static Transform* muzzleOf(const GameObject& body);

    void onLateUpdate() override;

    static void bind(TypeBuilder<HeldRifle>& t);

private:
    /// Puts the parts of `weapon`'s model in the hand `gun` instead of what it held.
    void holdModelOf(const Handle<WeaponBehaviour>& weapon, Transform& gun);
    Handle<WeaponBehaviour> shown_;
    ObjectRef held_;
};

/// The player's third-person body, told by the camera when the view switches back to first person.
class PlayerCharacter : public Behaviour {
public:
    ObjectRef model;              ///< shown in third person, hidden in first person
    float tpSwitchTime = -16.0f;  ///< game time of the last switch back to first person
    ObjectRef lookObj;            ///< the look controller's object (its third-person flag)

    /// The end of the rifle the soldier holds while the body is shown (third person), else null:
    /// where the player's shots flash then.
    Transform* shownMuzzle() const;

    void onUpdate() override;

    static void bind(TypeBuilder<PlayerCharacter>& t);

private:
    /// In third person the soldier holds the weapon up, sights ahead, and his arms jump as he fires.
    void raiseRifle(GameObject& body) const;
    /// The weapon in hand's own model is seen in first person only (the soldier holds a copy).
    void showWeaponInView(bool shown) const;
};

}  // namespace o17
