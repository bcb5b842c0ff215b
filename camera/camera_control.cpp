// SPDX-License-Identifier: MIT
// The player camera: first person, the sniper scope and the bullet camera's view.
#include "camera/camera_control.h"

#include "platform/bullet_camera.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/input_names.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/time.h"

#include <algorithm>

namespace o17 {

namespace {

/// For this long after the player was placed (or the world recentred) the camera follows rigidly.
constexpr float kRigidFollowTime = 0.75f;
/// Holding the toggle button longer than this orbits the camera.
constexpr float kOrbitHoldTime = 0.2f;
/// A release within this many frame deltas of the press is a tap.
constexpr float kTapFrames = 30.0f;
/// Share of `maxZoom` the camera backs out to when third person comes up.
constexpr float kStartZoomShare = 0.65f;
/// The switch to first person ends once the distance is this close to `tpModeSwitchZoomDist`.
constexpr float kSwitchEndMargin = 0.2f;
/// How many ignored colliders the line-of-sight cast looks past before it gives up.
constexpr int kMaxIgnoredObstacles = 4;
/// The player counts as on the ground below this falling distance (metres).
constexpr float kLandFallDistance = 1.25f;

// Null-tolerant lookup: an empty reference or an object without a T gives nullptr, so onStart can
// wire an incomplete scene and leave it to missingPart to name the gap.
template <class T>
T* componentOf(const ObjectRef& ref) {
    GameObject* go = ref.get();
    return go ? go->getComponent<T>() : nullptr;
}

// The root counts as under itself. A null root matches nothing, because the walk up the parents
// stops at null before comparing.
bool isUnder(const GameObject* object, const GameObject* root) {
    for (const GameObject* o = object; o; o = o->parent())
        if (o == root) return true;
    return false;
}

/// Objects the third-person camera may pass through: things to use, things that take no hit marks and
/// the player's own body parts.
bool seeThrough(const Collider& collider, const GameObject* player) {
    // The tag tests come first and the parent walk last, so the hierarchy is climbed only for
    // colliders that neither tag lets through.
    const std::string& tag = collider.tag();
    return tag == "Usable" || tag == "NoHitMark" || isUnder(collider.gameObject(), player);
}

/// The main camera for a camera control on `own`: by the scene's arrangement `own` itself. Asking for
/// the main camera first would find whichever view happens to draw (the bullet camera's).
GameObject* mainCameraOf(GameObject& own) {
    // Without any main camera the control's own object is the fallback, so the result is never
    // null.
    if (own.getComponent<Camera>()) return &own;
    Camera* main = Camera::main();
    return main ? main->gameObject() : &own;
}

}  // namespace

// Lets a RaycastHit field be reset from data but not filled in. With any value other than none,
// `err` is set, `out` keeps what it held and the result is false.
bool FieldTraits<RaycastHit>::fromValue(const Value& v, RaycastHit& out, std::string& err) {
    if (!v.isNone()) {
        err = "a ray hit can only be cleared (none)";
        return false;
    }
    out = RaycastHit{};
    return true;
}

float CameraControl::ClampAngle(float angle, float min, float max) { return math::clampAngle(angle, min, max); }

// Returns a correction to the camera distance, not a distance: 0 when the way is clear, otherwise
// how far to come in from zoomDistance. With zoomDistance 4, a wall touched at 2.5 and
// rayTestPadding 0.1 it gives 2.5 - 4 + 0.1 = -1.4, and thirdPersonView adds that to the smoothed
// distance. A zoomDistance of 0 makes no cast and gives 0.
float CameraControl::AdjustLineOfSight(Vec3 target, Vec3 dir) {
    // The caller's direction carries a sideways part and is longer than 1, so it has to be
    // normalised for `travelled` to count real distance along the ray.
    Vec3 unit = math::normalized(dir);
    const GameObject* self = playerObj.get();
    float travelled = 0.0f;
    // A see-through object is passed by starting again just beyond where the sphere touched it (a cast
    // does not report what it overlaps at its start), so a wall behind it still counts.
    for (int i = 0; i <= kMaxIgnoredObstacles && travelled < zoomDistance; ++i) {
        RaycastHit obstacle;
        // The cast covers only what is left of zoomDistance, so the restarts together never look
        // beyond the wanted camera position.
        if (!Physics::sphereCast(target + unit * travelled, sphereSizeTpCol, unit, &obstacle, zoomDistance - travelled,
                                 clipMask))
            return 0.0f;
        travelled += obstacle.distance;
        if (!seeThrough(*obstacle.collider, self)) return travelled - zoomDistance + rayTestPadding;
        // Stepping on by the sphere's radius makes the next cast start overlapping the object just
        // passed.
        travelled += sphereSizeTpCol;
    }
    // Also reached when the fifth cast in a row still met something see-through: the view then
    // counts as clear.
    return 0.0f;
}

// The control on the main camera wins if it is active and enabled. While another camera is the
// main one, such as the bullet camera's, the search through the scene's objects finds this control
// instead.
CameraControl* CameraControl::current() {
    if (Camera* main = Camera::main())
        if (auto* control = main->gameObject()->getComponent<CameraControl>(); control && control->isActiveAndEnabled())
            return control;
    return findObjectOfType<CameraControl>();
}

// ---- wiring ----

void CameraControl::onStart() {
    // The order of the wiring matters: mainCameraTransform has to be set before pivot() is asked,
    // and PlayerComponent before weaponObj, from which the sway and weapons components are then
    // taken.
    myTransform = gameObject();
    playerObjTransform = playerObj;
    mainCameraTransform = mainCameraOf(*gameObject());
    PlayerComponent = componentOf<FpsPlayer>(playerObj);
    // The player's own weapon object, when it has one, replaces the one set on this component.
    if (PlayerComponent && PlayerComponent->weaponObj.get()) weaponObj = PlayerComponent->weaponObj;
    if (Transform* p = pivot()) {
        LookComponent = p->gameObject()->getComponent<LookController>();
        CamAnimsComponent = p->gameObject()->getComponent<CameraAnimOffsets>();
    }
    SwayComponent = componentOf<GunSway>(weaponObj);
    WeaponsComponent = componentOf<Weapons>(weaponObj);
    WalkerComponent = componentOf<FpsWalker>(playerObj);
    SightsComponent = componentOf<SightsController>(playerObj);
    InputComponent = componentOf<PlayerInput>(playerObj);
    RecenterComponent = componentOf<WorldRecenter>(playerObj);
    AnimatorComponent = getComponent<Animator>();
    zoomDistance = 0.0f;
    currentDistance = 0.0f;
    // `offset` stays the configured goal and offsetAmt is the live value: the switch to first
    // person eases it away, and thirdPersonView brings it back.
    offsetAmt = offset;
}

// Names the first part the view cannot do without, or gives nullptr when it can run. GunSway,
// WorldRecenter, the Animator, the current weapon and the character are not listed, because the
// code that uses them checks for null. A null result is what lets updateView and its helpers
// dereference the rest unchecked.
const char* CameraControl::missingPart() const {
    if (!PlayerComponent) return "an FpsPlayer on playerObj";
    if (!WalkerComponent) return "an FpsWalker on playerObj";
    if (!SightsComponent) return "a SightsController on playerObj";
    if (!InputComponent) return "a PlayerInput on playerObj";
    if (!pivot()) return "a camera pivot (the main camera's parent)";
    if (!LookComponent) return "a LookController on the camera pivot";
    if (!CamAnimsComponent) return "CameraAnimOffsets on the camera pivot";
    if (!WeaponsComponent) return "Weapons on weaponObj";
    return nullptr;
}

// Null both when there is no camera object and when the camera has no parent; missingPart reports
// the two cases alike.
Transform* CameraControl::pivot() const {
    GameObject* cam = mainCameraTransform.get();
    return cam ? cam->transform().parent() : nullptr;
}

// camera() and player() dereference without a check. They are called only below updateView, which
// onUpdate enters after missingPart has found nothing missing.
Transform& CameraControl::camera() const { return mainCameraTransform.get()->transform(); }

Transform& CameraControl::player() const { return playerObj.get()->transform(); }

// ---- the frame ----

void CameraControl::onUpdate() {
    // The parts are checked again in every update, but a gap is logged only once. landingDip runs
    // even when the view is held, which is why it does its own null checks.
    float now = Time::time();
    if (const char* missing = missingPart()) {
        if (!reportedMissing_) Debug::error("CameraControl on " + name() + ": needs " + missing + "; the view stays put");
        reportedMissing_ = true;
    } else if (viewMayMove()) {
        updateView(now);
    }
    landingDip(now);
}

// The test for a positive time scale also protects turnThirdPerson, which divides by it.
bool CameraControl::viewMayMove() const {
    // Paused: the camera holds still. While the bullet camera shows a flight it has the view; this
    // camera keeps its state for when the view comes back.
    return Time::timeScale() > 0.0f && Time::deltaTime() > 0.0f && Time::smoothDeltaTime() > 0.0f &&
           Time::time() > 0.0f && !bulletCameraHasView();
}

// With no bullet camera in the scene this is false, and the player camera keeps the view.
bool CameraControl::bulletCameraHasView() const {
    const BulletCamera* bullets = BulletCamera::instance.get();
    return bullets && bullets->following;
}

// The order is deliberate. The toggle and the scope override settle which view is active before
// placeFollowTarget and placeBasePoint read it, and both views then start from the camPos that
// placeBasePoint leaves.
void CameraControl::updateView(float now) {
    InputComponent->poll();
    CurrentWeaponComponent = WeaponsComponent->currentWeaponComponent;
    if (allowThirdPerson) readToggle(now);
    applyScopeOverride(now);
    // Once the camera animation has practically run out, its leftover angles are cleared;
    // otherwise rollView would go on adding them in each frame.
    if (AnimatorComponent && AnimatorComponent->normalizedTime(0) > 0.99f) CameraAnglesAnim = Vec3(0.0f);
    placeFollowTarget();
    // Must come before the smoothing below: after a recentring this call also overwrites
    // tempLerpPos, the very value the next line starts from.
    float smoothTime = followSmoothTime(now);
    tempLerpPos = math::smoothDamp(tempLerpPos, targetPos, dampVel, smoothTime, Time::smoothDeltaTime());
    // The eye height is smoothed in third person too, though only first person uses it, so it is
    // up to date when the view switches back.
    dampOrg = math::smoothDamp(dampOrg, WalkerComponent->midPos, dampVelocity, WalkerComponent->camDampTime,
                               Time::smoothDeltaTime());
    easeStance();
    placeBasePoint();
    if (thirdPersonActive) thirdPersonView(now);
    else firstPersonView(now);
}

// One button does two jobs, a tap to switch views and a hold to orbit. tpPressState is true once
// the current press has been dealt with, so one press cannot both bring up third person and, on
// its release, leave it again.
void CameraControl::readToggle(float now) {
    const PlayerInput& in = *InputComponent;
    if (in.toggleCameraPress) {
        // The tap window is counted in frame deltas from here: at 60 frames a second, 30 deltas
        // are half a second. As holding orbits after 0.2 s, a release at 0.3 s ends an orbit and
        // still counts as a tap.
        tpPressTime = now;
        tpPressState = false;
        // A press in first person brings up third person at once.
        if (!thirdPersonActive) {
            tpPressState = true;
            thirdPersonActive = true;
        }
    }
    if (!in.toggleCameraHold) {
        // A short tap that began in third person goes back to first person.
        if (now < tpPressTime + kTapFrames * Time::deltaTime() && !tpPressState) {
            if (!thirdPersonActive) thirdPersonActive = true;
            else if (allowFirstPerson && !tpSwitching) tpSwitching = true;
        }
        // `rotated` notes that the player moved during a held orbit. It survives the release in
        // that case, so that orbitOrFollow can turn the look back to the pivot's heading; after an
        // idle orbit it is dropped.
        rotating = false;
        if (idleRotating) rotated = false;
        tpPressState = true;
    } else if (now > tpPressTime + kOrbitHoldTime && !PlayerComponent->zoomed) {
        rotating = true;
    }
}

// tpScopeState remembers that this override, and not the player's toggle, took the view to first
// person. Only then does the end of aiming bring third person back.
void CameraControl::applyScopeOverride(float now) {
    const WeaponBehaviour* weapon = CurrentWeaponComponent.get();
    if (!weapon || !weapon->fpZoomInThirdPerson) {
        tpScopeState = false;
        return;
    }
    // A scoped weapon is aimed in first person once it is ready; the view comes back when aiming ends.
    bool zoomed = PlayerComponent->zoomed;
    // With switchTime 10 and readyTime 0.6 the view stays in third person until the clock has
    // passed 10.6, even if aiming began earlier.
    if (zoomed && thirdPersonActive && WeaponsComponent->switchTime + weapon->readyTime < now) {
        thirdPersonActive = false;
        tpScopeState = true;
    }
    if (tpScopeState && !zoomed) {
        tpScopeState = false;
        thirdPersonActive = true;
    }
}

// Leaning shifts the target sideways in first person only; in third person the camera follows the
// unleaned player.
void CameraControl::placeFollowTarget() {
    targetPos = player().position();
    if (!thirdPersonActive) targetPos += player().right() * WalkerComponent->leanPos;
}

// Gives the smoothing time for the follow position, where 0 means rigid. A recent recentring comes
// first, then the time just after the player was placed, then the normal case.
float CameraControl::followSmoothTime(float now) {
    const WorldRecenter* recenter = RecenterComponent.get();
    if (recenter && now < recenter->recenterTime + Time::timeScale() * 0.1f) {
        // The world moved under the player: jump along with it.
        tempLerpPos = player().position();
        return lerpSpeedAmt;
    }
    if (now < movingTime + kRigidFollowTime) {
        lerpSpeedAmt = 0.0f;
        // lerpSpeedAmt was zeroed as well, so when the rigid time ends the smoothing grows from
        // nothing and the camera does not suddenly lag.
        return 0.0f;
    }
    float goal = playerHangsWherePlaced() ? camSmoothSpeed : 0.01f;
    // The smoothing time moves by at most one second per second of game time: from 0, a goal of
    // 0.2 is reached after 0.2 s.
    lerpSpeedAmt = math::moveTowards(lerpSpeedAmt, goal, Time::deltaTime());
    return lerpSpeedAmt;
}

// True while the player has the parent it is expected to have: none if removePrefabRoot is set,
// else the walker's mainObj. Under any other parent followSmoothTime uses 0.01, which keeps the
// camera tight on the player.
bool CameraControl::playerHangsWherePlaced() const {
    const Transform* parent = player().parent();
    if (PlayerComponent->removePrefabRoot) return parent == nullptr;
    const GameObject* main = WalkerComponent->mainObj.get();
    return main && parent == &main->transform();
}

// The first matching stance wins, and crouching counts only while moving. The shift is a share of
// the live shoulder height: with offsetAmt.y at 1, prone gives -0.7 and a crouched walk 0.5. Only
// the third-person base point uses the eased value.
void CameraControl::easeStance() {
    const FpsWalker& w = *WalkerComponent;
    float k = 0.0f;
    if (w.crouched && w.moving) k = 0.5f;
    else if (w.prone) k = -0.7f;
    else if (w.swimming && PlayerComponent->zoomed) k = -0.3f;
    stancePos = offsetAmt.y * k;
    stancePosAmt = math::lerp(stancePosAmt, stancePos, Time::deltaTime() * 4.0f);
}

// Third person builds on the player's own up direction, first person on the world's. The camera
// animation is multiplied by the bob amounts, so it has no effect where the bob is zero.
void CameraControl::placeBasePoint() {
    if (thirdPersonActive) {
        camPos = tempLerpPos + player().up() * stancePosAmt;
        return;
    }
    Vec3 anim = CamAnimsComponent->camPosAnim;
    Vec3 bob = SightsComponent->camPosBobAmt;
    camPos = tempLerpPos + player().right() * (anim.x * bob.x) + Vec3(0.0f, dampOrg + anim.y * bob.y, 0.0f);
}

// ---- third person ----

void CameraControl::thirdPersonView(float now) {
    // tpState says whether the third-person set-up has been done, while thirdPersonActive says
    // which view is wanted. The set-up runs in the first frame in which they differ.
    if (!tpState) setUpThirdPerson(now);
    // The camera is turned later in this call, so the weapon takes the rotation the camera still
    // has from before.
    if (GameObject* weapon = weaponObj.get()) weapon->transform().setRotation(camera().rotation());
    LookComponent->thirdPerson = true;
    // Has to run before the branches below: keepLineOfSight casts from targetPos2 along
    // `direction`, and the switch to first person tests smoothedDistance, all of which are set
    // here.
    turnThirdPerson();
    if (tpSwitching) {
        switchTowardsFirstPerson(now);
    } else {
        keepLineOfSight();
        offsetAmt.x = math::lerp(offsetAmt.x, offset.x, Time::smoothDeltaTime() * 6.0f);
        offsetAmt.y = math::lerp(offsetAmt.y, offset.y, Time::smoothDeltaTime() * 6.0f);
        // Comes after the line-of-sight check, so a new zoomDistance first takes effect in the
        // next frame's smoothing and cast.
        zoom(now);
    }
    Transform& placed = orbitOrFollow();
    // currentDistance is the line-of-sight correction, normally zero or negative: a smoothed
    // distance of 4 with a correction of -1.4 puts the camera 2.6 behind the base point.
    placed.setPosition(camPos + direction * (currentDistance + smoothedDistance) + player().up() * offsetAmt.y);
    if (!WalkerComponent->moving) {
        SightsComponent->side = 0.0f;
        SightsComponent->raise = 0.0f;
    }
}

// Look heading and rotation are taken over from the pivot, so the view does not jump when third
// person begins.
void CameraControl::setUpThirdPerson(float now) {
    LookComponent->playerMovedTime = now;
    LookComponent->horizontal = pivot()->eulerAngles().y;
    camRotation = pivot()->rotation();
    currentDistance = 0.0f;
    // The camera starts close behind the eyes and backs out.
    zoomDistance = maxZoom * kStartZoomShare;
    // smoothedDistance is the distance actually shown and starts near the eyes, closer still when
    // sprinting. turnThirdPerson then eases it out to zoomDistance: a maxZoom of 5 gives a goal of
    // 3.25.
    smoothedDistance = tpModeSwitchZoomDist - (WalkerComponent->sprintActive ? 0.35f : 0.2f);
    // Off until tearDownThirdPerson enables it again; in between, thirdPersonView sets the
    // weapon's rotation.
    if (GunSway* sway = SwayComponent.get()) sway->setEnabled(false);
    tpState = true;
}

void CameraControl::turnThirdPerson() {
    const LookController& look = *LookComponent;
    float sdt = Time::smoothDeltaTime();
    horizontal = look.horizontal;
    // Recoil is folded into `vertical` before the clamp, so a kick cannot push the pitch past its
    // limits.
    vertical = ClampAngle(look.vertical + look.recoilY, verticalMin, verticalMax);
    horizontal = ClampAngle(horizontal, -360.0f, 360.0f);
    // Closes a share of 9 times the frame time: about 15 percent of the remaining gap per frame at
    // 60 frames a second.
    smoothedDistance = math::lerp(smoothedDistance, zoomDistance, sdt * 9.0f);
    targetPos2 = camPos + player().up() * offsetAmt.y * 1.25f;
    // Divided by the time scale, the turn keeps its pace in slowed game time.
    camRotation = math::slerp(camRotation, math::euler(-vertical, horizontal, 0.0f), sdt * 0.35f * 60.0f / Time::timeScale());
    // Times the distance this puts the camera that far behind the view point and offsetAmt.x to its left.
    if (smoothedDistance != 0.0f) direction = camRotation * Vec3(-offsetAmt.x / smoothedDistance, 0.0f, -1.0f);
}

// Spreads the change over several frames. zoomDistance is set to the switching distance,
// turnThirdPerson draws smoothedDistance towards it, and the view changes once it is within the
// margin: below 1.2 for a tpModeSwitchZoomDist of 1.
void CameraControl::switchTowardsFirstPerson(float now) {
    float sdt = Time::smoothDeltaTime();
    offsetAmt.x = math::lerp(offsetAmt.x, 0.0f, sdt * 6.0f);
    offsetAmt.y = math::lerp(offsetAmt.y, fpZoomHeadHeight, sdt * 6.0f);
    zoomDistance = tpModeSwitchZoomDist;
    currentDistance = math::smoothDamp(currentDistance, 0.0f, distanceVelocity, 0.075f, Time::deltaTime());
    if (smoothedDistance >= tpModeSwitchZoomDist + kSwitchEndMargin) return;
    // The distances are cleared together, so the rest of this frame, which still runs as third
    // person, places the camera without any distance. firstPersonView takes over in the next
    // update.
    smoothedDistance = targetDistance = currentDistance = zoomDistance = 0.0f;
    if (PlayerCharacter* body = CharacterComponent.get()) body->tpSwitchTime = now;
    thirdPersonActive = false;
    tpSwitching = false;
}

// The cap of targetDistance + 0.5 is what pulls the camera in at once. If the correction falls
// from 0 to -1.4, currentDistance is at most -0.9 in that same frame and the damping covers the
// last half metre. When the way clears, the damped value is the smaller one and the camera eases
// out.
void CameraControl::keepLineOfSight() {
    targetDistance = AdjustLineOfSight(targetPos2, direction);
    // In at once when something comes into the way, out again smoothly when it clears.
    currentDistance = std::min(targetDistance + 0.5f, math::smoothDamp(currentDistance, targetDistance, distanceVelocity,
                                                                       0.15f, Time::deltaTime()));
}

// Aiming borrows zoomDistance. The player's own setting is saved when aiming begins and put back
// when it ends, so the scroll wheel is read only outside aiming, and then only while the orbit
// button is held.
void CameraControl::zoom(float now) {
    const WeaponBehaviour* weapon = CurrentWeaponComponent.get();
    if (PlayerComponent->zoomed) {
        if (!zoomState) {
            zoomState = true;
            previousZoomDist = zoomDistance;
        }
        // Until the weapon is ready, or while a melee swing is under way, the distance stays as it
        // was although zoomState is already set. Without a weapon there is nothing to wait for
        // beyond switchTime.
        float readyTime = weapon ? weapon->readyTime : 0.0f;
        bool swinging = weapon && weapon->meleeSwingDelay != 0.0f;
        if (now > WeaponsComponent->switchTime + readyTime && !swinging) zoomDistance = minZoom;
        return;
    }
    if (zoomState) {
        zoomState = false;
        zoomDistance = previousZoomDist;
    }
    if (rotating)
        zoomDistance = math::clamp(zoomDistance - 5.0f * Input::getAxis(InputNames::kScroll), minZoom, maxZoom);
}

// Decides whether the camera may orbit by itself with no button held. A throw still counts as
// activity for 0.1 s after releaseTimer, and constantLooking rules out the idle orbit altogether.
bool CameraControl::playerIdle(float now) const {
    const PlayerInput& in = *InputComponent;
    const WeaponBehaviour* weapon = CurrentWeaponComponent.get();
    bool throwing = (weapon && weapon->releaseTimer + 0.1f > now) || WeaponsComponent->offhandThrowActive;
    return in.moveX == 0.0f && in.moveY == 0.0f && !in.fireHold && !in.grenadeHold && !in.meleePress && !throwing &&
           !constantLooking && !PlayerComponent->zoomed;
}

// Returns the transform the caller has to position: the camera alone when orbiting, the pivot when
// following. angleState is true while following, so the hand-over in either direction runs once
// per change.
Transform& CameraControl::orbitOrFollow() {
    Transform& cam = camera();
    Transform& pv = *pivot();
    LookController& look = *LookComponent;
    const PlayerInput& in = *InputComponent;
    if (rotating || playerIdle(Time::time())) {
        // Orbit: the pivot keeps its rotation, the camera turns and moves round the player by itself.
        if (angleState) {
            // The pivot takes over the camera's rotation once and then stays put, which gives a
            // steady heading while the camera goes round.
            pv.setRotation(cam.rotation());
            angleState = false;
        }
        if (rotating && (in.moveX != 0.0f || in.moveY != 0.0f)) {
            idleRotating = false;
            rotated = true;
        } else {
            idleRotating = true;
        }
        look.idleRotate = true;
        cam.setRotation(camRotation);
        return cam;
    }
    // Follow: the pivot carries the rotation and the camera sits on it.
    if (!angleState) {
        // After a held orbit with movement, the look returns to the heading the pivot kept, not to
        // where the orbit had turned.
        if (rotated) {
            look.horizontal = pv.eulerAngles().y;
            rotated = false;
        }
        // The camera is put back exactly on its pivot before the pivot moves; as its child it is
        // then carried along without a leftover orbit offset.
        cam.setPosition(pv.position());
        cam.setRotation(pv.rotation());
        angleState = true;
    }
    idleRotating = false;
    look.idleRotate = false;
    pv.setRotation(camRotation);
    return pv;
}

// ---- first person ----

void CameraControl::firstPersonView(float now) {
    if (tpState) tearDownThirdPerson(now);
    // The pivot goes first because moving it carries the camera along. Setting the camera's own
    // world position afterwards removes any offset left between the two.
    pivot()->setPosition(camPos);
    camera().setPosition(camPos);
    LookComponent->thirdPerson = false;
    rollView();
}

// Undoes setUpThirdPerson and hands the third-person view angles to the look controller, so first
// person starts out looking the same way.
void CameraControl::tearDownThirdPerson(float now) {
    LookController& look = *LookComponent;
    look.playerMovedTime = now;
    look.setEnabled(false);
    pivot()->setRotation(math::euler(-vertical, horizontal, 0.0f));
    camera().setRotation(pivot()->rotation());
    look.setEnabled(true);
    // These values are written after the controller is enabled again, so they are what it goes on
    // from.
    look.horizontal = horizontal;
    look.vertical = vertical;
    look.horizontalDelta = 0.0f;
    // `vertical` already contains the vertical recoil, added in turnThirdPerson; left standing, it
    // would be counted a second time.
    look.recoilY = look.recoilX = 0.0f;
    look.xQuat = look.yQuat = look.originalRotation = math::identity();
    if (GunSway* sway = SwayComponent.get()) {
        sway->setEnabled(true);
        sway->localRaise = sway->localSide = 0.0f;
    }
    tpState = false;
}

void CameraControl::rollView() {
    const SightsController& sights = *SightsComponent;
    const FpsWalker& walker = *WalkerComponent;
    float dt = Time::deltaTime();
    float scale = Time::timeScale();
    if (Time::timeSinceLevelLoad() < 1.0f) returnSpeedAmt = 32.0f;
    else returnSpeedAmt = viewUnderwater ? sights.swimRollReturnSpeed : sights.rollReturnSpeed;
    if (walker.sprintActive) {
        rollAmt = sights.sprintStrafeRoll;
        // The look roll while sprinting exists only in slowed time: at normal speed the factor is
        // 0, at half speed it is -500 times bulletTimeLookRoll.
        lookRollAmt = (1.0f - scale) * -1000.0f * sights.bulletTimeLookRoll;
    } else {
        rollAmt = sights.walkStrafeRoll;
        if (viewUnderwater) lookRollAmt = sights.swimLookRoll * -100.0f;
        else if (scale < 1.0f) lookRollAmt = (1.0f - scale) * -500.0f * sights.bulletTimeLookRoll;
        else lookRollAmt = sights.lookRoll * -100.0f;
    }
    Transform& own = camera();
    // Each frame first takes the camera part of the way back to level and then adds this frame's
    // angles on top, so the offsets die away once their sources stop.
    own.setLocalRotation(math::slerp(own.localRotation, math::identity(), dt * returnSpeedAmt));
    // Scales the per-frame animation angles by the frame time: 1.25 at 60 frames a second, 2.5 at
    // 30.
    deltaAmt = math::clamp01(dt) * 75.0f;
    Vec3 e = own.localEulerAngles();
    Vec3 a = CamAnimsComponent->camAngleAnim;
    Vec3 b = sights.camAngleBobAmt;
    // The same factor drives the return to level, so a steady roll settles at its full amount
    // whatever the return speed. With inputX 1, rollAmt 2 and no lean or look movement, z moves
    // towards -2.
    float rollScale = dt * returnSpeedAmt;
    // The pitch takes the y components of the animation and the bob, the heading their x components.
    float x = e.x - a.y * b.y * deltaAmt + deltaAmt * CameraAnglesAnim.x;
    float y = e.y - a.x * b.x * deltaAmt + deltaAmt * CameraAnglesAnim.y;
    float z = e.z - a.z * b.z * deltaAmt + deltaAmt * CameraAnglesAnim.z - 3.0f * walker.leanAmt * rollScale -
              walker.inputX * rollAmt * rollScale - sights.side * lookRollAmt * rollScale;
    tempCamAngles = math::euler(x, y, z);
    own.setLocalRotation(tempCamAngles);
}

// Eases the gun down and up again after a landing and passes the result to the sights as jumpAmt.
// It may run with parts missing, hence the checks on both components.
void CameraControl::landingDip(float now) {
    const FpsWalker* walker = WalkerComponent.get();
    SightsController* sights = SightsComponent.get();
    if (!walker || !sights) return;
    // landState latches the landing so that one touchdown starts one dip. It is released only in
    // the air and after landTime has passed, so a short hop during a dip does not restart it.
    bool onGround = walker->fallingDistance < kLandFallDistance && !walker->jumping;
    if (onGround && !landState) {
        landStartTime = now;
        landState = true;
    } else if (!onGround && landState && landStartTime + landTime < now) {
        landState = false;
    }
    // Down for the first half of the dip, back up for the second.
    float step = landAmt * std::min(0.1f, Time::deltaTime());
    // With landTime 0.4 and landAmt 1 the value falls to about -0.2 in the first 0.2 s and climbs
    // back in the next. Whatever uneven frames leave over is dropped when the time is up.
    if (now < landStartTime + landTime) landValue += now > landStartTime + landTime * 0.5f ? step : -step;
    else landValue = 0.0f;
    bool zoomed = PlayerComponent && PlayerComponent->zoomed;
    gunDown = landValue * (zoomed ? 0.1f : 0.3f);
    // Just after the player was placed the dip is held back, so arriving on the ground there does
    // not jolt the gun.
    sights->jumpAmt = movingTime + kRigidFollowTime < now ? gunDown : 0.0f;
}

// Members are registered under string names that the compiler does not check against the C++ ones,
// so a rename has to consider both. movingTime, viewUnderwater and constantLooking are only read
// by the methods above; their values are set from elsewhere.
void CameraControl::bind(TypeBuilder<CameraControl>& t) {
    t.field("gun", &CameraControl::gun)
        .field("playerObj", &CameraControl::playerObj)
        .field("weaponObj", &CameraControl::weaponObj)
        .field("myTransform", &CameraControl::myTransform)
        .field("WalkerComponent", &CameraControl::WalkerComponent)
        .field("SightsComponent", &CameraControl::SightsComponent)
        .field("LookComponent", &CameraControl::LookComponent)
        .field("RecenterComponent", &CameraControl::RecenterComponent)
        .field("PlayerComponent", &CameraControl::PlayerComponent)
        .field("InputComponent", &CameraControl::InputComponent)
        .field("SwayComponent", &CameraControl::SwayComponent)
        .field("CamAnimsComponent", &CameraControl::CamAnimsComponent)
        .field("AnimationComponent", &CameraControl::AnimationComponent)
        .field("AnimatorComponent", &CameraControl::AnimatorComponent)
        .field("WeaponsComponent", &CameraControl::WeaponsComponent)
        .field("CurrentWeaponComponent", &CameraControl::CurrentWeaponComponent)
        .field("CharacterObj", &CameraControl::CharacterObj)
        .field("CharacterComponent", &CameraControl::CharacterComponent)
        .field("constantLooking", &CameraControl::constantLooking)
        .state("CameraAnglesAnim", &CameraControl::CameraAnglesAnim)
        .state("bobAngles", &CameraControl::bobAngles)
        .state("tempCamAngles", &CameraControl::tempCamAngles)
        .state("deltaAmt", &CameraControl::deltaAmt)
        .field("returnSpeedAmt", &CameraControl::returnSpeedAmt)
        .state("landState", &CameraControl::landState)
        .state("landStartTime", &CameraControl::landStartTime)
        .field("landTime", &CameraControl::landTime)
        .field("landAmt", &CameraControl::landAmt)
        .state("landValue", &CameraControl::landValue)
        .state("gunDown", &CameraControl::gunDown)
        .state("dampOriginX", &CameraControl::dampOriginX)
        .state("dampOriginY", &CameraControl::dampOriginY)
        .field("allowThirdPerson", &CameraControl::allowThirdPerson)
        .field("allowFirstPerson", &CameraControl::allowFirstPerson)
        .state("thirdPersonActive", &CameraControl::thirdPersonActive)
        .state("dampVel", &CameraControl::dampVel)
        .field("camSmoothSpeed", &CameraControl::camSmoothSpeed)
        .state("lerpSpeedAmt", &CameraControl::lerpSpeedAmt)
        .field("playerObjTransform", &CameraControl::playerObjTransform)
        .field("mainCameraTransform", &CameraControl::mainCameraTransform)
        .state("movingTime", &CameraControl::movingTime)
        .state("targetPos", &CameraControl::targetPos)
        .state("targetPos2", &CameraControl::targetPos2)
        .state("camPos", &CameraControl::camPos)
        .state("tempLerpPos", &CameraControl::tempLerpPos)
        .state("rollAmt", &CameraControl::rollAmt)
        .state("lookRollAmt", &CameraControl::lookRollAmt)
        .field("horizontalRotateSpeed", &CameraControl::horizontalRotateSpeed)
        .field("verticalRotateSpeed", &CameraControl::verticalRotateSpeed)
        .field("offset", &CameraControl::offset)
        .state("offsetAmt", &CameraControl::offsetAmt)
        .field("minZoom", &CameraControl::minZoom)
        .field("maxZoom", &CameraControl::maxZoom)
        .state("vertical", &CameraControl::vertical)
        .state("horizontal", &CameraControl::horizontal)
        .field("verticalMin", &CameraControl::verticalMin)
        .field("verticalMax", &CameraControl::verticalMax)
        .state("angleState", &CameraControl::angleState)
        .state("tpState", &CameraControl::tpState)
        .state("tpPressTime", &CameraControl::tpPressTime)
        .state("tpPressState", &CameraControl::tpPressState)
        .state("rotating", &CameraControl::rotating)
        .state("idleRotating", &CameraControl::idleRotating)
        .state("rotated", &CameraControl::rotated)
        .state("zoomDistance", &CameraControl::zoomDistance)
        .state("previousZoomDist", &CameraControl::previousZoomDist)
        .state("zoomState", &CameraControl::zoomState)
        .field("sphereSizeTpCol", &CameraControl::sphereSizeTpCol)
        .field("rayTestPadding", &CameraControl::rayTestPadding)
        .state("smoothedDistance", &CameraControl::smoothedDistance)
        .state("targetDistance", &CameraControl::targetDistance)
        .state("currentDistance", &CameraControl::currentDistance)
        .state("hit", &CameraControl::hit)
        .state("direction", &CameraControl::direction)
        .state("camRotation", &CameraControl::camRotation)
        .state("tpSwitching", &CameraControl::tpSwitching)
        .state("tpScopeState", &CameraControl::tpScopeState)
        .field("fpZoomHeadHeight", &CameraControl::fpZoomHeadHeight)
        .field("tpModeSwitchZoomDist", &CameraControl::tpModeSwitchZoomDist)
        .state("distanceVelocity", &CameraControl::distanceVelocity)
        .state("dampVelocity", &CameraControl::dampVelocity)
        .state("dampOrg", &CameraControl::dampOrg)
        .state("stancePos", &CameraControl::stancePos)
        .state("stancePosAmt", &CameraControl::stancePosAmt)
        .state("viewUnderwater", &CameraControl::viewUnderwater)
        .field("clipMask", &CameraControl::clipMask)
        .op("ClampAngle", &CameraControl::ClampAngle)
        .op("AdjustLineOfSight", &CameraControl::AdjustLineOfSight);
}

}  // namespace o17
