// SPDX-License-Identifier: MIT
// The heads-up display over the game view: the crosshair (or the sniper scope), the hit marker of
// the player's last hit and the red edge of being hurt, with a marker pointing where the harm came
// from. The window draws a `HudOverlay` in its rect; headless it is state only. The player's side
// (the weapon in hand, the health) is fed in by the first-person package's HUD every frame. A map
// (the package's minimap) shows its square in its GUI pass and the window draws the frame under it.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"
#include "platform/ui.h"

#include <string>
#include <vector>

namespace o17 {

/// What a hit of the player's did, weakest first: a stronger report replaces a weaker one while
/// the marker shows.
enum class HitMarkerKind { Hit = 1, Kill = 2, HeadShot = 3 };

namespace HitMarkers {
/// A shot of the player's has hit something that takes damage (a kill, a head shot).
void report(HitMarkerKind kind);
}  // namespace HitMarkers

namespace MapFrames {
/// A map shows in `area` this frame (screen pixels, origin top left): the window draws its frame
/// under the map's markers. Called in the GUI pass of every frame the map is up.
void show(const GuiRect& area);
/// The squares shown in this frame's GUI pass; those of earlier frames are gone.
const std::vector<GuiRect>& thisFrame();
}  // namespace MapFrames

class HudOverlay : public Behaviour {
public:
    float markerTime = 0.35f;  ///< game seconds a hit marker shows
    float hurtTime = 0.8f;     ///< game seconds the red edge fades over

    // Fed every frame by the player's HUD.
    bool crosshair = true;         ///< drawn while nothing else takes its place
    float crosshairSpread = 1.5f;  ///< degrees the shots may stray: the gap of the crosshair
    bool scoped = false;           ///< the sniper scope covers the view instead
    float reloadProgress = -1.0f;  ///< 0 .. 1 through a reload, drawn as a ring; < 0 when none

    // What shows now.
    std::string hitMarker;          ///< "", "hit", "kill" or "head"
    float hitMarkerShown = -16.0f;  ///< game time the marker appeared
    float hurtShown = -16.0f;       ///< game time the player was last hurt
    bool hurtFromKnown = false;     ///< where the harm came from is known
    float hurtAngle = 0.0f;         ///< its bearing, degrees clockwise from straight ahead

    /// The player was hurt now; `angle` is the bearing of the harm when `known`.
    void Hurt(bool known, float angle);
    /// A share 1 .. 0 of what is left of the marker's and of the red edge's time.
    float markerFade() const;
    float hurtFade() const;

    void onUpdate() override;

    static void bind(TypeBuilder<HudOverlay>& t);
};

}  // namespace o17
