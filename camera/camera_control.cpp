#include "camera/camera_control.h"

#include "platform/math.h"

namespace o17 {

bool FieldTraits<RaycastHit>::fromValue(const Value& v, RaycastHit& out, std::string& err) {
    if (!v.isNone()) {
        err = "a ray hit can only be cleared (none)";
        return false;
    }
    out = RaycastHit{};
    return true;
}

float CameraControl::ClampAngle(float angle, float min, float max) { return math::clampAngle(angle, min, max); }

float CameraControl::AdjustLineOfSight(Vec3 target, Vec3 dir) {
    RaycastHit obstacle;
    if (!Physics::sphereCast(target, sphereSizeTpCol, dir, &obstacle, zoomDistance, clipMask)) return 0.0f;
    const std::string& tag = obstacle.collider->tag();
    if (tag == "Usable" || tag == "NoHitMark") return 0.0f;
    return obstacle.distance - zoomDistance + rayTestPadding;
}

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
        .field("CameraAnglesAnim", &CameraControl::CameraAnglesAnim)
        .field("bobAngles", &CameraControl::bobAngles)
        .field("tempCamAngles", &CameraControl::tempCamAngles)
        .field("deltaAmt", &CameraControl::deltaAmt)
        .field("returnSpeedAmt", &CameraControl::returnSpeedAmt)
        .field("landState", &CameraControl::landState)
        .field("landStartTime", &CameraControl::landStartTime)
        .field("landTime", &CameraControl::landTime)
        .field("landAmt", &CameraControl::landAmt)
        .field("landValue", &CameraControl::landValue)
        .field("gunDown", &CameraControl::gunDown)
        .field("dampOriginX", &CameraControl::dampOriginX)
        .field("dampOriginY", &CameraControl::dampOriginY)
        .field("allowThirdPerson", &CameraControl::allowThirdPerson)
        .field("allowFirstPerson", &CameraControl::allowFirstPerson)
        .field("thirdPersonActive", &CameraControl::thirdPersonActive)
        .field("dampVel", &CameraControl::dampVel)
        .field("camSmoothSpeed", &CameraControl::camSmoothSpeed)
        .field("lerpSpeedAmt", &CameraControl::lerpSpeedAmt)
        .field("playerObjTransform", &CameraControl::playerObjTransform)
        .field("mainCameraTransform", &CameraControl::mainCameraTransform)
        .field("movingTime", &CameraControl::movingTime)
        .field("targetPos", &CameraControl::targetPos)
        .field("targetPos2", &CameraControl::targetPos2)
        .field("camPos", &CameraControl::camPos)
        .field("tempLerpPos", &CameraControl::tempLerpPos)
        .field("rollAmt", &CameraControl::rollAmt)
        .field("lookRollAmt", &CameraControl::lookRollAmt)
        .field("horizontalRotateSpeed", &CameraControl::horizontalRotateSpeed)
        .field("verticalRotateSpeed", &CameraControl::verticalRotateSpeed)
        .field("offset", &CameraControl::offset)
        .field("offsetAmt", &CameraControl::offsetAmt)
        .field("minZoom", &CameraControl::minZoom)
        .field("maxZoom", &CameraControl::maxZoom)
        .field("vertical", &CameraControl::vertical)
        .field("horizontal", &CameraControl::horizontal)
        .field("verticalMin", &CameraControl::verticalMin)
        .field("verticalMax", &CameraControl::verticalMax)
        .field("angleState", &CameraControl::angleState)
        .field("tpState", &CameraControl::tpState)
        .field("tpPressTime", &CameraControl::tpPressTime)
        .field("tpPressState", &CameraControl::tpPressState)
        .field("rotating", &CameraControl::rotating)
        .field("idleRotating", &CameraControl::idleRotating)
        .field("rotated", &CameraControl::rotated)
        .field("zoomDistance", &CameraControl::zoomDistance)
        .field("previousZoomDist", &CameraControl::previousZoomDist)
        .field("zoomState", &CameraControl::zoomState)
        .field("sphereSizeTpCol", &CameraControl::sphereSizeTpCol)
        .field("rayTestPadding", &CameraControl::rayTestPadding)
        .field("smoothedDistance", &CameraControl::smoothedDistance)
        .field("targetDistance", &CameraControl::targetDistance)
        .field("currentDistance", &CameraControl::currentDistance)
        .field("hit", &CameraControl::hit)
        .field("direction", &CameraControl::direction)
        .field("camRotation", &CameraControl::camRotation)
        .field("tpSwitching", &CameraControl::tpSwitching)
        .field("tpScopeState", &CameraControl::tpScopeState)
        .field("fpZoomHeadHeight", &CameraControl::fpZoomHeadHeight)
        .field("tpModeSwitchZoomDist", &CameraControl::tpModeSwitchZoomDist)
        .field("distanceVelocity", &CameraControl::distanceVelocity)
        .field("dampVelocity", &CameraControl::dampVelocity)
        .field("dampOrg", &CameraControl::dampOrg)
        .field("stancePos", &CameraControl::stancePos)
        .field("stancePosAmt", &CameraControl::stancePosAmt)
        .field("viewUnderwater", &CameraControl::viewUnderwater)
        .field("clipMask", &CameraControl::clipMask)
        .op("ClampAngle", &CameraControl::ClampAngle)
        .op("AdjustLineOfSight", &CameraControl::AdjustLineOfSight);
}

}  // namespace o17
