// SPDX-License-Identifier: MIT
// The HUD's objective pointer: it shows the current objective (an ObjectiveMarker of the level) as
// an icon on the minimap, kept on the map's rim while it is farther than the map reaches, and on the
// screen: a mark where it stands while it is in view, else an arrow at the screen's edge in its
// direction with what it is and how far it is beside the arrow, where that fits. Nothing it draws
// crosses the screen's labels and controls: the arrow moves in from the edge along its bearing until
// it stands clear, and the caption is left out where it does not fit. Nothing shows over the sniper
// scope.
#pragma once

#include "missions/objective_marker.h"
#include "platform/behaviour.h"
#include "platform/camera.h"
#include "platform/hud.h"
#include "platform/minimap.h"
#include "platform/reflection.h"
#include "platform/ui.h"

#include <string>
#include <vector>

namespace o17 {

class ObjectivePointer : public Behaviour {
public:
    ObjectRef playerObj;         ///< distances are measured from him; unset: the object tagged "Player"
    Handle<Minimap> minimap;     ///< where the objective's icon is shown; unset: on no map
    Handle<HudOverlay> overlay;  ///< nothing is drawn while its sniper scope is up
    std::string mapIcon = "◆";   ///< the objective's icon on the map and where it stands in view
    Vec4 color{1, 0.85f, 0.2f, 1};
    float margin = 8.0f;         ///< pixels between the arrow and the screen's edge
    float pointerSize = 40.0f;   ///< pixels, the arrow's square

    // What shows now.
    bool shown = false;          ///< an objective is shown on the screen, in view or from the edge
    bool inView = false;         ///< it stands in view: marked where it is
    std::string side;            ///< the edge the arrow stands at: "left", "right", "top", "bottom"
    Vec2 pointerAt{0, 0};        ///< the mark's or the arrow's centre, screen pixels (origin top left)
    float distance = 0.0f;       ///< metres from the player to the objective
    bool captionShown = false;   ///< the caption and the distance fitted beside the arrow or mark
    bool onMap = false;          ///< the icon is on the minimap

    void onGUI() override;

    static void bind(TypeBuilder<ObjectivePointer>& t);

private:
    /// Where a place falls on the screen seen through a camera.
    struct ViewPoint {
        bool inView = false;
        Vec2 at{0, 0};         ///< its screen point while it is in front of the camera
        Vec2 direction{0, 1};  ///< from the screen's centre towards it, pixels, unit length
    };
    static ViewPoint viewPointOf(const Camera& camera, const Vec3& place);

    void forget();
    GameObject* player() const;
    void showOnMap(const Vec3& place);
    void markInView(const Vec2& at, const ObjectiveMarker& objective);
    void pointFromEdge(const Vec2& direction, const ObjectiveMarker& objective);
    /// Where the arrow stands on the ray from the screen's centre along `direction`, and its caption.
    struct Placement {
        Vec2 at;
        bool arrowClear = false;
        bool withCaption = false;
        GuiRect block;
    };
    Placement placeAlong(const Vec2& direction, const Vec2& atEdge) const;
    /// Where the caption may stand beside an arrow at `at`, best first.
    std::vector<GuiRect> captionPlaces(const Vec2& at) const;
    /// Writes the caption and distance in `block` when it fits there.
    void captionIn(const GuiRect& block, const ObjectiveMarker& objective);
    bool clear(const GuiRect& rect) const;
    void label(const GuiRect& rect, const std::string& text, int fontSize, int alignment);

    mutable ObjectRef taggedPlayer_;
    std::vector<GuiRect> drawn_, drawnLast_;  ///< this pass's labels and the last pass's
};

}  // namespace o17
