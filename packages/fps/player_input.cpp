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

void PlayerInput::onUpdate() { poll(); }

void PlayerInput::poll() {
    long frame = Time::frameCount();
    if (frame == polledFrame_) return;
    polledFrame_ = frame;
    clear();
    if (!inputEnabled) return;

    namespace names = InputNames;
    toggleCameraPress = Input::getButtonDown(names::kCameraToggle);
    toggleCameraHold = Input::getButton(names::kCameraToggle);
    if (groupOn(movementGroup)) {
        moveX = math::clamp(Input::getAxis(names::kHorizontal), -1.0f, 1.0f);
        moveY = math::clamp(Input::getAxis(names::kVertical), -1.0f, 1.0f);
        jumpPress = Input::getButtonDown(names::kJump);
        jumpHold = Input::getButton(names::kJump);
        crouchPress = Input::getButtonDown(names::kCrouch);
        pronePress = Input::getButtonDown(names::kProne);
        leanLeftHold = Input::getButton(names::kLeanLeft);
        leanRightHold = Input::getButton(names::kLeanRight);
    }
    sprintHold = groupOn(runGroup) && groupOn(movementGroup) && Input::getButton(names::kRun);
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

void PlayerInput::clear() {
    toggleCameraPress = toggleCameraHold = false;
    moveX = moveY = lookX = lookY = scrollWheel = 0.0f;
    fireHold = firePress = zoomHold = reloadPress = false;
    jumpPress = jumpHold = sprintHold = crouchPress = pronePress = false;
    grenadeHold = grenadePress = meleePress = weaponChangePress = false;
    pickUpPress = dropPress = usePress = leanLeftHold = leanRightHold = false;
}

void PlayerInput::bind(TypeBuilder<PlayerInput>& t) {
    t.field("inputEnabled", &PlayerInput::inputEnabled)
        .field("movementGroup", &PlayerInput::movementGroup)
        .field("runGroup", &PlayerInput::runGroup)
        .field("toggleCameraPress", &PlayerInput::toggleCameraPress)
        .field("toggleCameraHold", &PlayerInput::toggleCameraHold)
        .field("moveX", &PlayerInput::moveX)
        .field("moveY", &PlayerInput::moveY)
        .field("lookX", &PlayerInput::lookX)
        .field("lookY", &PlayerInput::lookY)
        .field("scrollWheel", &PlayerInput::scrollWheel)
        .field("fireHold", &PlayerInput::fireHold)
        .field("firePress", &PlayerInput::firePress)
        .field("zoomHold", &PlayerInput::zoomHold)
        .field("reloadPress", &PlayerInput::reloadPress)
        .field("jumpPress", &PlayerInput::jumpPress)
        .field("jumpHold", &PlayerInput::jumpHold)
        .field("sprintHold", &PlayerInput::sprintHold)
        .field("crouchPress", &PlayerInput::crouchPress)
        .field("pronePress", &PlayerInput::pronePress)
        .field("grenadeHold", &PlayerInput::grenadeHold)
        .field("grenadePress", &PlayerInput::grenadePress)
        .field("meleePress", &PlayerInput::meleePress)
        .field("weaponChangePress", &PlayerInput::weaponChangePress)
        .field("pickUpPress", &PlayerInput::pickUpPress)
        .field("dropPress", &PlayerInput::dropPress)
        .field("usePress", &PlayerInput::usePress)
        .field("leanLeftHold", &PlayerInput::leanLeftHold)
        .field("leanRightHold", &PlayerInput::leanRightHold);
}

}  // namespace o17
