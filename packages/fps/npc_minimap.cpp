// SPDX-License-Identifier: MIT
// Implements Minimap (platform/minimap.h): the markers near the player drawn in a corner square.
#include "platform/hud.h"
#include "platform/minimap.h"
#include "platform/scene.h"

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

bool Minimap::mapPoint(const MapView& view, const Vec3& world, Vec2& out) const {
    if (!(radius > 0.0f)) return false;
    const Vec3 offset = view.turn * (world - view.centre);
    const Vec2 onGround(offset.x / radius, offset.z / radius);
    if (std::abs(onGround.x) > 1.0f || std::abs(onGround.y) > 1.0f) return false;
    const GuiRect& r = view.square;
    out = {r.x + r.width * 0.5f * (1.0f + onGround.x), r.y + r.height * 0.5f * (1.0f - onGround.y)};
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
        .field("rotateWithPlayer", &Minimap::rotateWithPlayer);
}

}  // namespace o17
