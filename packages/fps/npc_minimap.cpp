// SPDX-License-Identifier: MIT
// Implements Minimap (platform/minimap.h): the markers near the player drawn in a corner square.
#include "platform/hud.h"
#include "platform/minimap.h"
#include "platform/scene.h"

#include <cmath>

namespace o17 {

GameObject* Minimap::centre() const { return playerObj ? playerObj.get() : findWithTag("Player"); }

bool Minimap::mapPoint(const Vec3& world, Vec2& out) const {
    const GameObject* c = centre();
    if (!c || !(radius > 0.0f)) return false;
    Vec3 offset = world - c->transform().position();
    // Map up is the player's forward when the map turns with him, else world +Z.
    if (rotateWithPlayer) offset = math::angleAxis(-c->transform().eulerAngles().y, math::kUp) * offset;
    const Vec2 onGround(offset.x / radius, offset.z / radius);
    if (std::abs(onGround.x) > 1.0f || std::abs(onGround.y) > 1.0f) return false;
    const GuiRect r = area();
    out = {r.x + r.width * 0.5f * (1.0f + onGround.x), r.y + r.height * 0.5f * (1.0f - onGround.y)};
    return true;
}

void Minimap::onGUI() {
    MapFrames::show(area());
    for (MinimapMarker* marker : findObjectsOfType<MinimapMarker>()) {
        Vec2 at;
        if (!marker->isActiveAndEnabled() || !mapPoint(marker->transform().position(), at)) continue;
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
