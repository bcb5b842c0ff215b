// SPDX-License-Identifier: MIT
// Implements PlayerInput (platform/fps_player.h): the virtual buttons and axes the player reads, once a frame.
#include "platform/fps_player.h"
#include "platform/input.h"
#include "platform/input_names.h"
#include "platform/time.h"

namespace o17 {

namespace {
/// A group that is unset does not gate anything.
bool groupOn(const ObjectRef& group) { return !group.assigned() || (group.get() && group->activeInHierarchy()); }
}  // namespace

// Samples even when nothing else asks. Another component may already have called poll() this
// frame, in which case this call returns at once.
void PlayerInput::onUpdate() { poll(); }

// Takes one sample of the devices per frame, whoever asks first. WeaponBehaviour::handleInput and
// SightsController::onLateUpdate call it before reading, so they see this frame's values whatever
// order the components update in.
void PlayerInput::poll() {
    long frame = Time::frameCount();
    // A later call in the same frame changes nothing, so a change to inputEnabled or to a group
    // after the first poll shows only in the next frame.
    if (frame == polledFrame_) return;
    polledFrame_ = frame;
    // Clearing comes before the inputEnabled test and the group gates, so whatever they skip reads
    // as released or zero instead of keeping last frame's value. With input off, fireHold is
    // false, which WeaponBehaviour::handleInput takes as a released trigger.
    clear();
    if (!inputEnabled) return;

    namespace names = InputNames;
    toggleCameraPress = Input::getButtonDown(names::kCameraToggle);
    toggleCameraHold = Input::getButton(names::kCameraToggle);
    if (groupOn(movementGroup)) {
        // Each axis is limited on its own, so 1.5 becomes 1, but a full diagonal stays (1, 1) with
        // a length of about 1.41.
        moveX = math::clamp(Input::getAxis(names::kHorizontal), -1.0f, 1.0f);
        moveY = math::clamp(Input::getAxis(names::kVertical), -1.0f, 1.0f);
        jumpPress = Input::getButtonDown(names::kJump);
        jumpHold = Input::getButton(names::kJump);
        crouchPress = Input::getButtonDown(names::kCrouch);
        pronePress = Input::getButtonDown(names::kProne);
        leanLeftHold = Input::getButton(names::kLeanLeft);
        leanRightHold = Input::getButton(names::kLeanRight);
    }
    // Needs both groups on. An unset group passes, while an assigned one whose object is gone or
    // inactive blocks the sprint.
    sprintHold = groupOn(runGroup) && groupOn(movementGroup) && Input::getButton(names::kRun);
    // Look and scroll are neither clamped nor gated by a group, so the view can still turn while
    // movement is blocked.
    lookX = Input::getAxis(names::kLookX);
    lookY = Input::getAxis(names::kLookY);
    scrollWheel = Input::getAxis(names::kScroll);
    fireHold = Input::getButton(names::kFire);
    firePress = Input::getButtonDown(names::kFire);
    zoomHold = Input::getButton(names::kAim);
    reloadPress = Input::getButtonDown(names::kReload);
    grenadeHold = Input::getButton(names::kGrenade);
    grenadePress = Input::getButtonDown(names::kGrenade);
    meleePress = Input::getButtonDown(names::kMelee);
    weaponChangePress = Input::getButtonDown(names::kWeaponChange);
    pickUpPress = Input::getButtonDown(names::kPickUp);
    dropPress = Input::getButtonDown(names::kDrop);
    usePress = Input::getButtonDown(names::kUse);
}

// Must reset every value that poll() fills. One left out would stay stuck at its last reading once
// input or its group is switched off.
void PlayerInput::clear() {
    toggleCameraPress = toggleCameraHold = false;
    moveX = moveY = lookX = lookY = scrollWheel = 0.0f;
    fireHold = firePress = zoomHold = reloadPress = false;
    jumpPress = jumpHold = sprintHold = crouchPress = pronePress = false;
    grenadeHold = grenadePress = meleePress = weaponChangePress = false;
    pickUpPress = dropPress = usePress = leanLeftHold = leanRightHold = false;
}

// The switch and the two groups go in as fields, the polled values as state. The names are
// separate strings, so renaming a member does not rename its entry.
void PlayerInput::bind(TypeBuilder<PlayerInput>& t) {
    t.field("inputEnabled", &PlayerInput::inputEnabled)
        .field("movementGroup", &PlayerInput::movementGroup)
        .field("runGroup", &PlayerInput::runGroup)
        .state("toggleCameraPress", &PlayerInput::toggleCameraPress)
        .state("toggleCameraHold", &PlayerInput::toggleCameraHold)
        .state("moveX", &PlayerInput::moveX)
        .state("moveY", &PlayerInput::moveY)
        .state("lookX", &PlayerInput::lookX)
        .state("lookY", &PlayerInput::lookY)
        .state("scrollWheel", &PlayerInput::scrollWheel)
        .state("fireHold", &PlayerInput::fireHold)
        .state("firePress", &PlayerInput::firePress)
        .state("zoomHold", &PlayerInput::zoomHold)
        .state("reloadPress", &PlayerInput::reloadPress)
        .state("jumpPress", &PlayerInput::jumpPress)
        .state("jumpHold", &PlayerInput::jumpHold)
        .state("sprintHold", &PlayerInput::sprintHold)
        .state("crouchPress", &PlayerInput::crouchPress)
        .state("pronePress", &PlayerInput::pronePress)
        .state("grenadeHold", &PlayerInput::grenadeHold)
        .state("grenadePress", &PlayerInput::grenadePress)
        .state("meleePress", &PlayerInput::meleePress)
        .state("weaponChangePress", &PlayerInput::weaponChangePress)
        .state("pickUpPress", &PlayerInput::pickUpPress)
        .state("dropPress", &PlayerInput::dropPress)
        .state("usePress", &PlayerInput::usePress)
        .state("leanLeftHold", &PlayerInput::leanLeftHold)
        .state("leanRightHold", &PlayerInput::leanRightHold);
}

}  // namespace o17
