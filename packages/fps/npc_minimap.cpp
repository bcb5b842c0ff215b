// SPDX-License-Identifier: MIT
// Implements Minimap (platform/minimap.h): the markers near the player drawn in a corner square.
#include "platform/hud.h"
#include "platform/minimap.h"
#include "platform/scene.h"

#include <algorithm>
#include <cmath>

namespace o17 {

GameObject* Minimap::centre() const {
    if (playerObj) return playerObj.get();
    // The tagged player is looked for (a walk over the scene) only while none is known and active.
    GameObject* tagged = taggedPlayer_.get();
    if (!tagged || !tagged->activeInHierarchy()) taggedPlayer_ = tagged = findWithTag("Player");
    return tagged;
}

bool Minimap::mapPoint(const Vec3& world, Vec2& out) const {
    const GameObject* c = centre();
    return c && mapPoint(viewFrom(*c), world, out);
}

Minimap::MapView Minimap::viewFrom(const GameObject& centre) const {
    // Map up is the player's forward when the map turns with him, else world +Z.
    const Quat turn = rotateWithPlayer ? math::angleAxis(-centre.transform().eulerAngles().y, math::kUp)
                                       : Quat(1, 0, 0, 0);
    return {centre.transform().position(), turn, area()};
}

Vec2 Minimap::onGround(const MapView& view, const Vec3& world) const {
    const Vec3 offset = view.turn * (world - view.centre);
    return {offset.x / radius, offset.z / radius};
}

Vec2 Minimap::onScreen(const MapView& view, const Vec2& ground) {
    const GuiRect& r = view.square;
    return {r.x + r.width * 0.5f * (1.0f + ground.x), r.y + r.height * 0.5f * (1.0f - ground.y)};
}

bool Minimap::mapPoint(const MapView& view, const Vec3& world, Vec2& out) const {
    if (!(radius > 0.0f)) return false;
    const Vec2 ground = onGround(view, world);
    if (std::abs(ground.x) > 1.0f || std::abs(ground.y) > 1.0f) return false;
    out = onScreen(view, ground);
    return true;
}

bool Minimap::rimPoint(const Vec3& world, Vec2& out) const {
    const GameObject* c = centre();
    if (!c || !(radius > 0.0f) || !(size > 0.0f)) return false;
    const MapView view = viewFrom(*c);
    Vec2 ground = onGround(view, world);
    // A marker's half width inside the frame, so the rim's icon stays on the map.
    const float rim = std::max(0.0f, 1.0f - 16.0f / view.square.width);
    const float far = std::max(std::abs(ground.x), std::abs(ground.y));
    if (far > rim) ground = ground * (rim / far);
    out = onScreen(view, ground);
    return true;
}

void Minimap::onGUI() {
    MapFrames::show(area());
    const GameObject* c = centre();
    if (!c) return;
    const MapView view = viewFrom(*c);
    for (const MinimapMarker* marker : MinimapMarker::enabledMarkers()) {
        Vec2 at;
        // A marker destroyed this frame is still listed until the frame's end frees it.
        if (!marker->isActiveAndEnabled() || !mapPoint(view, marker->transform().position(), at)) continue;
        GuiStyle style;
        style.alignment = static_cast<int>(TextAlign::MiddleCenter);
        style.color = marker->color;
        Gui::label({at.x - 8.0f, at.y - 8.0f, 16.0f, 16.0f}, marker->icon, style);
    }
}

void Minimap::bind(TypeBuilder<Minimap>& t) {
    t.field("playerObj", &Minimap::playerObj)
        .field("radius", &Minimap::radius)
        .field("size", &Minimap::size)
        .field("margin", &Minimap::margin)
        .field("corner", &Minimap::corner)
        .field("clearTop", &Minimap::clearTop)
        .field("rotateWithPlayer", &Minimap::rotateWithPlayer);
}

}  // namespace o17
