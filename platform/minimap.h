// SPDX-License-Identifier: MIT
// The minimap: a small map in a corner of the game screen with a marker for each thing that carries a
// MinimapMarker (NPC soldiers), placed around the player and turned with the player's heading.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"
#include "platform/ui.h"

#include <algorithm>
#include <string>
#include <vector>

namespace o17 {

/// Shows its object on the minimap while it is active and not destroyed.
class MinimapMarker : public Behaviour {
public:
    std::string icon = "+";  ///< the text drawn at the marker's place
    Vec4 color{1, 0.2f, 0.2f, 1};

    /// Removes the marker from the map for good (the NPC was killed).
    void DestroyItem();

    /// The enabled markers, in the order they joined: markers join and leave as they are enabled
    /// and disabled, so the map never looks through the scene for them.
    static const std::vector<MinimapMarker*>& enabledMarkers();

    void onEnable() override;
    void onDisable() override;

    static void bind(TypeBuilder<MinimapMarker>& t);
};

/// Draws the markers within `radius` metres of the player in a `size`-pixel square in a corner.
class Minimap : public Behaviour {
public:
    ObjectRef playerObj;   ///< the map's centre; unset: the object tagged "Player"
    float radius = 60.0f;  ///< metres from the centre to the map's edge
    float size = 180.0f;   ///< pixels on the reference screen
    float margin = 16.0f;  ///< pixels from the screen's edges, on the reference screen
    int corner = 1;        ///< 0 top left, 1 top right, 2 bottom left, 3 bottom right
    /// Screen pixels at the top that a map in a top corner leaves free (the sniper board's lines
    /// keep their pixels there): on a small screen the map gives up that much of its side.
    float clearTop = 0.0f;
    bool rotateWithPlayer = true;

    /// Where `world` shows on the map, in screen pixels (origin top left); false when outside the map.
    bool mapPoint(const Vec3& world, Vec2& out) const;
    /// Where `world` shows on the map, or on the map's rim in its bearing when it lies farther than
    /// the map reaches (an objective keeps its place on the map); false when the map has no centre.
    bool rimPoint(const Vec3& world, Vec2& out) const;
    /// The map's square on the screen, in screen pixels (origin top left); the HUD draws its frame
    /// (platform/hud.h), told in every GUI pass.
    /// `size` and `margin` are pixels of the 1280x720 reference screen, scaled as the UI's are, so
    /// on a small screen the map keeps its place beside the controls and covers no more of the view;
    /// the band `clearTop` stays free above it, the map's bottom edge where it scaled to.
    GuiRect area() const {
        const bool right = corner == 1 || corner == 3;
        const bool bottom = corner == 2 || corner == 3;
        const auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        const float scale = std::min(w / 1280.0f, h / 720.0f);
        const float in = margin * scale;
        float side = size * scale;
        GuiRect r;
        r.y = bottom ? h - in - side : in;
        if (!bottom && r.y < clearTop) {
            side = std::max(0.0f, side - (clearTop - r.y));
            r.y = clearTop;
        }
        r.x = right ? w - in - side : in;
        r.width = r.height = side;
        return r;
    }

    void onGUI() override;

    static void bind(TypeBuilder<Minimap>& t);

private:
    /// Where the map stands this frame: worked out once for all its markers.
    struct MapView {
        Vec3 centre;
        Quat turn;  ///< from the world to the map's axes
        GuiRect square;
    };
    GameObject* centre() const;
    MapView viewFrom(const GameObject& centre) const;
    bool mapPoint(const MapView& view, const Vec3& world, Vec2& out) const;
    /// `world` on the map's ground: -1 .. 1 across and up the square while on the map.
    Vec2 onGround(const MapView& view, const Vec3& world) const;
    static Vec2 onScreen(const MapView& view, const Vec2& ground);

    mutable ObjectRef taggedPlayer_;  ///< the object tagged "Player" when `playerObj` is unset
};

}  // namespace o17
