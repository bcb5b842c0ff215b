// SPDX-License-Identifier: MIT
// The stored place of a touch control, read and written for its layout pair.
#include "controls/control_placement.h"

#include "platform/log.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/ui.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace o17 {
namespace {

/// The stored float, 0 when absent, NaN when the key holds something else (a damaged store).
float storedCoordinate(const char* key) {
    if (!Store::hasKey(key)) return 0.0f;
    return Store::getFloat(key, std::numeric_limits<float>::quiet_NaN());
}

/// Keeps a place on the screen: positions are pixels of the screen the player dragged on, which may
/// be larger than the one the game runs on now.
Vec3 onScreen(Vec3 p) {
    p.x = std::clamp(p.x, 0.0f, static_cast<float>(Screen::width()));
    p.y = std::clamp(p.y, 0.0f, static_cast<float>(Screen::height()));
    return p;
}

}  // namespace

void ControlPlacement::onStart() {
    if (!control.assigned()) control = gameObject();
    if (GameObject* go = control.get()) {
        scenePosition_ = go->transform().position();
        if (RectTransform* rt = go->getComponent<RectTransform>()) sceneAnchored_ = rt->anchoredPosition;
        scenePlaceKnown_ = true;
    }
}

bool ControlPlacement::readStored(Vec3& out) const {
    const ControlLayoutKeys& k = keys();
    if (Store::getString(k.flag, "") != kCustomizedFlag) return false;
    out = {storedCoordinate(k.x), storedCoordinate(k.y), storedCoordinate(k.z)};
    return std::isfinite(out.x) && std::isfinite(out.y) && std::isfinite(out.z);
}

void ControlPlacement::applyStored(bool logFlag) {
    ButtonPosition = {0.0f, 0.0f, 0.0f};
    if (logFlag && Store::getString(keys().flag, "") == kCustomizedFlag) Debug::log(kCustomizedFlag);
    Vec3 stored;
    if (!readStored(stored)) return;
    stored = onScreen(stored);
    ButtonPosition = {stored.x, stored.y, stored.z};
    if (GameObject* go = control.get()) go->transform().setPosition(stored);
}

void ControlPlacement::storeDragged(Vec2 pointer) {
    transform().setPosition({pointer.x, pointer.y, 0.0f});
    const ControlLayoutKeys& k = keys();
    Store::setString(k.flag, kCustomizedFlag);
    Vec3 p = control.get() ? control->transform().position() : Vec3(0, 0, 0);
    ButtonPosition = {p.x, p.y, p.z};
    Store::setFloat(k.x, p.x);
    Store::setFloat(k.y, p.y);
    Store::setFloat(k.z, p.z);
}

void ControlPlacement::restoreScenePlace() {
    ButtonPosition = {0.0f, 0.0f, 0.0f};
    GameObject* go = control.get();
    if (!go || !scenePlaceKnown_) return;
    // A laid-out control goes back through its anchors (right for the screen it is on now); the
    // transform follows them at the next layout.
    if (RectTransform* rt = go->getComponent<RectTransform>()) rt->setAnchoredPosition(sceneAnchored_);
    go->transform().setPosition(scenePosition_);
}

void ControlPlacement::resetLayout() {
    for (const ControlLayoutKeys& k : kControlLayouts)
        for (const char* key : {k.flag, k.x, k.y, k.z}) Store::deleteKey(key);
    for (ControlPlacement* p : findObjectsOfType<ControlPlacement>(true)) p->restoreScenePlace();
}

}  // namespace o17
