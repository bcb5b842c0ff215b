// SPDX-License-Identifier: MIT
// The player camera on the main camera of the game scene: first person at the player's eyes, or third
// person behind and above the player at a zoomable distance, turned by the look input and pulled in
// front of whatever stands between the player and the camera. Other components find the player here
// (`playerObj`, `weaponObj`), never through whichever camera happens to draw.
//
// Scene arrangement it expects: the main camera carries this behaviour and an Animator; its parent,
// the camera pivot, carries the LookController and the CameraAnimOffsets; `playerObj` carries the
// FpsPlayer, FpsWalker, SightsController and PlayerInput (and optionally a WorldRecenter); the
// player's weapon object carries the Weapons and the GunSway.
//
// Transform fields (`myTransform`, `playerObjTransform`, `mainCameraTransform`) hold the scene object
// whose transform is meant: transforms are part of their objects here.
#pragma once

#include "platform/animation.h"
#include "platform/fps_package.h"
#include "platform/physics.h"
#include "platform/reflection.h"

namespace o17 {

/// A ray hit kept in a field: reflected as "none" (the camera keeps no query result in it).
template <>
struct FieldTraits<RaycastHit> {
    static std::string typeName() { return "RaycastHit"; }
    static Value toValue(const RaycastHit&) { return Value(); }
    /// Only `none` is accepted: it clears the hit.
    static bool fromValue(const Value& v, RaycastHit& out, std::string& err);
};

class CameraControl : public Behaviour {
public:
    ObjectRef gun;
    ObjectRef playerObj;  ///< the player object (set in the scene)
    ObjectRef weaponObj;  ///< the player's weapon object; set in the scene too, taken from the player on start
    ObjectRef myTransform;
    Handle<FpsWalker> WalkerComponent;
    Handle<SightsController> SightsComponent;
    Handle<LookController> LookComponent;
    Handle<WorldRecenter> RecenterComponent;
    Handle<FpsPlayer> PlayerComponent;
    Handle<PlayerInput> InputComponent;
    Handle<GunSway> SwayComponent;
    Handle<CameraAnimOffsets> CamAnimsComponent;
    Handle<Animation> AnimationComponent;
    Handle<Animator> AnimatorComponent;
    Handle<Weapons> WeaponsComponent;
    Handle<WeaponBehaviour> CurrentWeaponComponent;  ///< copied from the weapons at the top of each frame
    ObjectRef CharacterObj;
    Handle<PlayerCharacter> CharacterComponent;  ///< optional: told of the switch back to first person
    bool constantLooking = false;                ///< true: no orbiting while the player is idle
    Vec3 CameraAnglesAnim{0, 0, 0};              ///< animated angle offsets pushed into the first-person view
    Vec3 bobAngles{0, 0, 0};
    Quat tempCamAngles{0, 0, 0, 0};
    float deltaAmt = 0.0f;
    float returnSpeedAmt = 4.0f;
    bool landState = false;
    float landStartTime = 0.0f;
    float landTime = 0.35f;
    float landAmt = 1.0f;
    float landValue = 0.0f;
    float gunDown = 0.0f;
    float dampOriginX = 0.0f;
    float dampOriginY = 0.0f;
    bool allowThirdPerson = true;   ///< the toggle button may bring up third person
    bool allowFirstPerson = true;   ///< a tap in third person may go back to first person
    bool thirdPersonActive = false;  ///< the current view: false = first person
    Vec3 dampVel{0, 0, 0};
    float camSmoothSpeed = 0.075f;  ///< follow smoothing time in normal play, seconds
    float lerpSpeedAmt = 0.0f;      ///< follow smoothing time in force
    ObjectRef playerObjTransform;
    ObjectRef mainCameraTransform;
    float movingTime = 0.0f;  ///< game time the player was last placed; the camera follows rigidly for 0.75 s
    Vec3 targetPos{1, 1, 1};
    Vec3 targetPos2{0, 0, 0};
    Vec3 camPos{0, 0, 0};
    Vec3 tempLerpPos{1, 1, 1};
    float rollAmt = 0.0f;
    float lookRollAmt = 0.0f;
    float horizontalRotateSpeed = 5.0f;
    float verticalRotateSpeed = 5.0f;
    Vec2 offset{0, 0};     ///< third-person offset: x to the side, y upwards (metres)
    Vec2 offsetAmt{0, 0};  ///< the offset in force, eased towards its goal
    float minZoom = 1.45f;  ///< nearest third-person distance (also the aiming distance)
    float maxZoom = 10.0f;
    float vertical = 0.0f;  ///< third-person tilt, degrees, positive up
    float horizontal = 0.0f;
    float verticalMin = -25.0f;
    float verticalMax = 85.0f;
    bool angleState = false;  ///< true while the pivot carries the third-person rotation (follow)
    bool tpState = false;     ///< third person has been set up
    float tpPressTime = 0.0f;
    bool tpPressState = true;
    bool rotating = false;  ///< the toggle button has been held longer than 0.2 s
    bool idleRotating = false;
    bool rotated = false;
    float zoomDistance = 0.0f;
    float previousZoomDist = 0.0f;
    bool zoomState = false;
    float sphereSizeTpCol = 0.3f;  ///< radius of the line-of-sight sphere
    float rayTestPadding = -0.5f;
    float smoothedDistance = 0.0f;
    float targetDistance = 0.0f;
    float currentDistance = 0.0f;
    RaycastHit hit;
    Vec3 direction{0, 0, 0};
    Quat camRotation{0, 0, 0, 0};
    bool tpSwitching = false;
    bool tpScopeState = false;
    float fpZoomHeadHeight = 1.27f;
    float tpModeSwitchZoomDist = 0.65f;
    float distanceVelocity = 0.0f;
    float dampVelocity = 0.0f;
    float dampOrg = 0.0f;
    float stancePos = 0.0f;
    float stancePosAmt = 0.0f;
    bool viewUnderwater = false;
    unsigned clipMask = Physics::kDefaultRaycastLayers;  ///< layers that block the third-person camera

    /// The truncated remainder of `angle` by 360, clamped to [`min`, `max`].
    float ClampAngle(float angle, float min, float max);
    /// The (zero or negative) change of distance that brings the camera in front of the first obstacle
    /// on the way from `target` along `direction` (a sphere of `sphereSizeTpCol` over `zoomDistance`
    /// on `clipMask`). "Usable" and "NoHitMark" objects and the player's own colliders do not count:
    /// the cast goes on past them.
    float AdjustLineOfSight(Vec3 target, Vec3 direction);

    /// The player camera of the scene: the one on the main camera, else the first live one (while
    /// another view draws, such as the bullet camera). Code that needs the player starts here.
    static CameraControl* current();

    void onStart() override;
    void onUpdate() override;

    static void bind(TypeBuilder<CameraControl>& t);

private:
    /// Parts of the player the view cannot do without; the name of the first one missing, or null.
    const char* missingPart() const;
    bool viewMayMove() const;
    bool bulletCameraHasView() const;
    Transform* pivot() const;
    Transform& camera() const;
    Transform& player() const;

    void updateView(float now);
    void readToggle(float now);
    void applyScopeOverride(float now);
    void placeFollowTarget();
    float followSmoothTime(float now);
    bool playerHangsWherePlaced() const;
    void easeStance();
    void placeBasePoint();

    void thirdPersonView(float now);
    void setUpThirdPerson(float now);
    void turnThirdPerson();
    void switchTowardsFirstPerson(float now);
    void keepLineOfSight();
    void zoom(float now);
    bool playerIdle(float now) const;
    Transform& orbitOrFollow();

    void firstPersonView(float now);
    void tearDownThirdPerson(float now);
    void rollView();
    void landingDip(float now);

    bool reportedMissing_ = false;
};

}  // namespace o17
