// SPDX-License-Identifier: MIT
// Implements the HUD drawer: crosshair, sniper scope, hit marker and the red edge of being hurt.
#include "engine/ui_draw/hud_drawer.h"

#include "platform/hud.h"
#include "platform/math.h"

#include <algorithm>
#include <cmath>

namespace o17 {
namespace {

constexpr float kCrosshairArm = 10.0f;  ///< reference pixels
constexpr float kCrosshairMinGap = 4.0f;
constexpr float kCrosshairMaxGap = 90.0f;
constexpr float kReloadRingGap = 6.0f;  ///< reference pixels outside the crosshair's arms
// Both are offsets along x and along y, so a plain tick runs from (7, 7) to (16, 16) and is about
// 12.7 long.
constexpr float kMarkerInner = 7.0f, kMarkerOuter = 16.0f;
constexpr float kHurtEdgeShare = 0.18f;     ///< of the rect's smaller side
constexpr float kHurtMarkerRadius = 120.0f; ///< reference pixels from the centre

ImU32 rgba(float r, float g, float b, float a) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(r, g, b, std::clamp(a, 0.0f, 1.0f)));
}

ImVec2 centreOf(const HudBox& box) { return {(box.min.x + box.max.x) * 0.5f, (box.min.y + box.max.y) * 0.5f}; }

/// Four arms around the centre, as far apart as the shots may stray.
/// The reload's progress: a faint full ring and, over it, the share done, clockwise from the top.
void drawReloadRing(ImDrawList& list, ImVec2 c, float r, float done, const HudBox& box) {
    float width = std::max(2.0f, 3.0f * box.unit);
    list.AddCircle(c, r, rgba(1, 1, 1, 0.25f * box.opacity), 48, width);
    const float top = -0.5f * math::kPi;
    list.PathArcTo(c, r, top, top + 2.0f * math::kPi * std::clamp(done, 0.0f, 1.0f), 48);
    list.PathStroke(rgba(1, 0.85f, 0.3f, 0.95f * box.opacity), 0, width);
}

void drawCrosshair(ImDrawList& list, const HudOverlay& hud, const HudBox& box) {
    ImVec2 c = centreOf(box);
    float gap = std::clamp(std::tan(hud.crosshairSpread * math::kDeg2Rad) * box.focal, kCrosshairMinGap * box.unit,
                           kCrosshairMaxGap * box.unit);
    float arm = kCrosshairArm * box.unit, width = std::max(1.5f, 2.0f * box.unit);
    ImU32 shade = rgba(0, 0, 0, 0.5f * box.opacity), ink = rgba(1, 1, 1, 0.9f * box.opacity);
    const ImVec2 dirs[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (ImU32 col : {shade, ink})
        for (const ImVec2& d : dirs) {
            float w = col == shade ? width + 2.0f : width;
            list.AddLine({c.x + d.x * gap, c.y + d.y * gap}, {c.x + d.x * (gap + arm), c.y + d.y * (gap + arm)}, col, w);
        }
    list.AddCircleFilled(c, std::max(1.0f, 1.2f * box.unit), ink);
    if (hud.reloadProgress >= 0.0f) drawReloadRing(list, c, gap + arm + kReloadRingGap * box.unit, hud.reloadProgress, box);
}

/// The view through the scope: black outside the lens, a thin ring, the cross hairs and range dots.
void drawScope(ImDrawList& list, const HudBox& box) {
    ImVec2 c = centreOf(box);
    float r = (box.max.y - box.min.y) * kScopeRadiusShare;
    ImU32 black = rgba(0, 0, 0, 1), ink = rgba(0, 0, 0, 0.9f);
    // The two side bands run the full height and leave a column as wide as the lens.
    list.AddRectFilled(box.min, {c.x - r, box.max.y}, black);
    list.AddRectFilled({c.x + r, box.min.y}, box.max, black);
    // What is left outside the circle between the two bands: a thick ring covers it.
    float ring = r * 0.5f;
    // The stroke is centred on 1.25 r and is 0.5 r thick, so it covers from r to 1.5 r. The
    // corners of the square around the lens lie at about 1.41 r and are covered too.
    list.AddCircle(c, r + ring * 0.5f, black, 96, ring);
    // The lens takes 0.46 of the height each way from the centre, so strips of 0.04 stay open
    // above and below it.
    list.AddRectFilled({c.x - r, box.min.y}, {c.x + r, c.y - r}, black);
    list.AddRectFilled({c.x - r, c.y + r}, {c.x + r, box.max.y}, black);
    list.AddCircle(c, r, rgba(0.1f, 0.1f, 0.1f, 1), 96, 3.0f * box.unit);
    // The thick posts stop at `inner` from the centre and thin lines cross the gap. There is no
    // thick post above the centre: the thin line runs down from the top of the lens.
    float thin = std::max(1.0f, box.unit), thick = 4.0f * box.unit, inner = r * 0.12f;
    list.AddLine({c.x - r, c.y}, {c.x - inner, c.y}, ink, thick);
    list.AddLine({c.x + inner, c.y}, {c.x + r, c.y}, ink, thick);
    list.AddLine({c.x, c.y + inner}, {c.x, c.y + r}, ink, thick);
    list.AddLine({c.x - inner, c.y}, {c.x + inner, c.y}, ink, thin);
    list.AddLine({c.x, c.y - r}, {c.x, c.y + inner}, ink, thin);
    // The dots sit at quarters of `inner`, so the fourth falls where the thick post begins.
    for (int k = 1; k <= 4; ++k) {
        float step = inner * 0.25f * static_cast<float>(k);
        list.AddCircleFilled({c.x, c.y + step}, 1.6f * box.unit, ink);
        list.AddCircleFilled({c.x + step, c.y}, 1.6f * box.unit, ink);
        list.AddCircleFilled({c.x - step, c.y}, 1.6f * box.unit, ink);
    }
}

/// Four ticks on the diagonals: white for a hit, red and larger for a kill, gold with a ring for a
/// head shot.
void drawHitMarker(ImDrawList& list, const HudOverlay& hud, const HudBox& box) {
    float fade = hud.markerFade() * box.opacity;
    if (fade <= 0.0f) return;
    bool kill = hud.hitMarker == "kill", head = hud.hitMarker == "head";
    float size = (head ? 1.5f : kill ? 1.25f : 1.0f) * box.unit;
    ImU32 col = head ? rgba(1, 0.8f, 0.15f, fade) : kill ? rgba(1, 0.2f, 0.15f, fade) : rgba(1, 1, 1, fade);
    ImVec2 c = centreOf(box);
    float width = std::max(1.5f, (kill || head ? 3.0f : 2.0f) * box.unit);
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            list.AddLine({c.x + sx * kMarkerInner * size, c.y + sy * kMarkerInner * size},
                         {c.x + sx * kMarkerOuter * size, c.y + sy * kMarkerOuter * size}, col, width);
    // For a head shot the ring's radius is 16 * 1.5 * 1.3 = 31.2 units and the ticks end about
    // 33.9 from the centre, so the ring crosses them near their tips.
    if (head) list.AddCircle(c, kMarkerOuter * size * 1.3f, col, 32, width * 0.7f);
}

/// Red along the edges, strongest at the rim, and a wedge on the side the harm came from.
void drawHurt(ImDrawList& list, const HudOverlay& hud, const HudBox& box) {
    float fade = hud.hurtFade();
    if (fade <= 0.0f) return;
    ImU32 red = rgba(0.8f, 0, 0, 0.45f * fade), clear = rgba(0.8f, 0, 0, 0);
    float edge = std::min(box.max.x - box.min.x, box.max.y - box.min.y) * kHurtEdgeShare;
    const ImVec2 &a = box.min, &b = box.max;
    list.AddRectFilledMultiColor(a, {b.x, a.y + edge}, red, red, clear, clear);
    list.AddRectFilledMultiColor({a.x, b.y - edge}, b, clear, clear, red, red);
    list.AddRectFilledMultiColor(a, {a.x + edge, b.y}, red, clear, clear, red);
    list.AddRectFilledMultiColor({b.x - edge, a.y}, b, clear, red, red, clear);
    if (!hud.hurtFromKnown) return;
    ImVec2 c = centreOf(box);
    float angle = hud.hurtAngle * math::kDeg2Rad, r = kHurtMarkerRadius * box.unit, w = 18.0f * box.unit;
    ImVec2 out(std::sin(angle), -std::cos(angle)), side(-out.y, out.x);
    ImVec2 tip(c.x + out.x * (r + w), c.y + out.y * (r + w));
    ImVec2 base(c.x + out.x * r, c.y + out.y * r);
    list.AddTriangleFilled(tip, {base.x + side.x * w, base.y + side.y * w}, {base.x - side.x * w, base.y - side.y * w},
                           rgba(0.95f, 0.1f, 0.05f, 0.85f * fade));
}

}  // namespace

void drawMinimapFrame(ImDrawList& list, ImVec2 min, ImVec2 max, float opacity) {
    float side = max.x - min.x;
    list.AddRectFilled(min, max, rgba(0.05f, 0.07f, 0.05f, 0.55f * opacity), side * 0.06f);
    list.AddRect(min, max, rgba(0.85f, 0.82f, 0.62f, 0.8f * opacity), side * 0.06f, 0, std::max(1.0f, side * 0.012f));
    ImVec2 c((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f);
    float r = side * 0.045f;
    list.AddTriangleFilled({c.x, c.y - r * 1.4f}, {c.x - r, c.y + r}, {c.x + r, c.y + r}, rgba(0.4f, 0.9f, 1.0f, opacity));
}

void drawHudOverlay(ImDrawList& list, const HudOverlay& hud, const HudBox& box) {
    if (hud.scoped)
        drawScope(list, box);
    else if (hud.crosshair)
        drawCrosshair(list, hud, box);
    drawHitMarker(list, hud, box);
    drawHurt(list, hud, box);
}

}  // namespace o17
