// SPDX-License-Identifier: MIT
// Implements HudOverlay and the hit markers (platform/hud.h): what the HUD drawer shows of hits and harm.
#include "platform/hud.h"

#include "platform/time.h"

#include <algorithm>

namespace o17 {
namespace {

/// The strongest hit reported since the overlay last looked, and when.
struct PendingHit {
    int kind = 0;
    float at = 0.0f;
};

PendingHit& pending() {
    static PendingHit p;
    return p;
}

const char* markerName(int kind) {
    switch (static_cast<HitMarkerKind>(kind)) {
        case HitMarkerKind::Hit: return "hit";
        case HitMarkerKind::Kill: return "kill";
        case HitMarkerKind::HeadShot: return "head";
    }
    return "";
}

int markerRank(const std::string& name) {
    // The inverse of markerName. It relies on the kinds being numbered 1 to 3 with the stronger
    // ones higher; an empty or unknown name ranks 0.
    for (int kind = 3; kind >= 1; --kind)
        if (name == markerName(kind)) return kind;
    return 0;
}

float fade(float shownAt, float life) {
    if (life <= 0.0f) return 0.0f;
    // With a life of 0.5 s, a marker shown 0.2 s ago gives 1 - 0.4 = 0.6.
    return std::clamp(1.0f - (Time::time() - shownAt) / life, 0.0f, 1.0f);
}

}  // namespace

namespace HitMarkers {
void report(HitMarkerKind kind) {
    PendingHit& p = pending();
    // A weaker report keeps the stronger kind but still renews the time.
    p.kind = std::max(p.kind, static_cast<int>(kind));
    p.at = Time::time();
}
}  // namespace HitMarkers

void HudOverlay::onUpdate() {
    PendingHit& p = pending();
    if (p.kind == 0) return;
    // While a marker shows, a weaker hit keeps the stronger marker up (a kill's shot also hit).
    int kind = markerFade() > 0.0f ? std::max(p.kind, markerRank(hitMarker)) : p.kind;
    hitMarker = markerName(kind);
    // A stronger marker that is kept takes the new hit's time, so its fade starts over.
    hitMarkerShown = p.at;
    // Emptied so that the same report does not restart the marker on the next update.
    p = PendingHit{};
}

void HudOverlay::Hurt(bool known, float angle) {
    hurtShown = Time::time();
    hurtFromKnown = known;
    hurtAngle = angle;
}

float HudOverlay::markerFade() const { return hitMarker.empty() ? 0.0f : fade(hitMarkerShown, markerTime); }

float HudOverlay::hurtFade() const { return fade(hurtShown, hurtTime); }

void HudOverlay::bind(TypeBuilder<HudOverlay>& t) {
    t.field("markerTime", &HudOverlay::markerTime)
        .field("hurtTime", &HudOverlay::hurtTime)
        .state("crosshair", &HudOverlay::crosshair)
        .state("crosshairSpread", &HudOverlay::crosshairSpread)
        .state("scoped", &HudOverlay::scoped)
        .state("reloadProgress", &HudOverlay::reloadProgress)
        .state("hitMarker", &HudOverlay::hitMarker)
        .state("hitMarkerShown", &HudOverlay::hitMarkerShown)
        .state("hurtShown", &HudOverlay::hurtShown)
        .state("hurtFromKnown", &HudOverlay::hurtFromKnown)
        .state("hurtAngle", &HudOverlay::hurtAngle)
        .op("Hurt", &HudOverlay::Hurt);
}

}  // namespace o17
