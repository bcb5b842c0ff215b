// SPDX-License-Identifier: MIT
// Implements the sprite styles: the drawn look an image's sprite name picks.
#include "engine/ui_draw/sprite_styles.h"

#include "engine/ui_draw/ui_gl_backend.h"

#include <algorithm>

namespace o17 {
namespace {

// Turns a sprite name and a tint into ImGui shapes, by way of a constant table that gives known
// names a shape and two colours. Drawing and both queries start with the same lookup, so they
// agree on what a name looks like, and the row's colours are multiplied by the caller's tint. The
// queries draw nothing: they tell a caller that an image is an opaque gradient or a one-colour
// veil, so that it can be painted another way. Nothing is remembered between calls.
enum class Shape { Nothing, Plain, Button, Panel, Backdrop, Dim, Lock, Circle };

struct Style {
    const char* name;
    Shape shape;
    ImVec4 top, bottom;  ///< gradient colours before the tint
};

// Olive, sand and steel: a military palette.
const Style kStyles[] = {
    {"none", Shape::Nothing, {}, {}},
    {"button", Shape::Button, {0.36f, 0.42f, 0.26f, 1}, {0.22f, 0.26f, 0.15f, 1}},
    {"lock", Shape::Lock, {0.85f, 0.78f, 0.45f, 1}, {0.55f, 0.48f, 0.22f, 1}},
    {"gun_locked", Shape::Lock, {0.35f, 0.35f, 0.35f, 0.9f}, {0.2f, 0.2f, 0.2f, 0.9f}},
    {"dim", Shape::Dim, {0, 0, 0, 0.6f}, {0, 0, 0, 0.6f}},
    {"circle", Shape::Circle, {1, 1, 1, 1}, {1, 1, 1, 1}},
    {"knob", Shape::Circle, {1, 1, 1, 1}, {1, 1, 1, 1}},
    {"splash", Shape::Backdrop, {0.10f, 0.13f, 0.09f, 1}, {0.28f, 0.31f, 0.18f, 1}},
    {"main_menu", Shape::Backdrop, {0.14f, 0.18f, 0.12f, 1}, {0.36f, 0.33f, 0.22f, 1}},
    {"level_selection", Shape::Backdrop, {0.12f, 0.15f, 0.18f, 1}, {0.30f, 0.32f, 0.26f, 1}},
    {"loading", Shape::Backdrop, {0.05f, 0.06f, 0.05f, 1}, {0.20f, 0.22f, 0.15f, 1}},
    {"missions", Shape::Backdrop, {0.20f, 0.22f, 0.14f, 1}, {0.38f, 0.34f, 0.20f, 1}},
    {"sniper", Shape::Backdrop, {0.10f, 0.16f, 0.20f, 1}, {0.22f, 0.30f, 0.32f, 1}},
    {"survival", Shape::Backdrop, {0.22f, 0.08f, 0.06f, 1}, {0.36f, 0.20f, 0.12f, 1}},
    {"weapons", Shape::Backdrop, {0.16f, 0.16f, 0.17f, 1}, {0.30f, 0.29f, 0.26f, 1}},
    {"picture_stage", Shape::Panel, {0.66f, 0.67f, 0.63f, 1}, {0.44f, 0.45f, 0.41f, 1}},
    {"weapon_page", Shape::Panel, {0.25f, 0.26f, 0.24f, 0.95f}, {0.15f, 0.16f, 0.14f, 0.95f}},
    // Opaque: the level behind it shows through nothing of the briefing shown at its start.
    {"briefing", Shape::Panel, {0.18f, 0.20f, 0.14f, 1}, {0.10f, 0.12f, 0.08f, 1}},
    {"help", Shape::Panel, {0.14f, 0.16f, 0.18f, 0.95f}, {0.08f, 0.09f, 0.10f, 0.95f}},
    {"settings", Shape::Panel, {0.16f, 0.17f, 0.16f, 0.95f}, {0.09f, 0.10f, 0.09f, 0.95f}},
    {"banner", Shape::Panel, {0.08f, 0.08f, 0.10f, 0.92f}, {0.05f, 0.05f, 0.06f, 0.92f}},
};

// Not a row of the table: styleOf returns it when no row matches, so its name is never compared.
const Style kPanel{"panel", Shape::Panel, {0.14f, 0.16f, 0.12f, 0.92f}, {0.08f, 0.09f, 0.07f, 0.92f}};
// White, so that the product with the tint is the tint itself.
const Style kPlain{"", Shape::Plain, {1, 1, 1, 1}, {1, 1, 1, 1}};

/// The level selection's own lock pictures ("lock_01" ... "lock_16") are padlocks too.
constexpr const char* kLockPicturePrefix = "lock_";

// The result refers to a constant that lives as long as the program, so callers may keep the
// reference.
const Style& styleOf(const std::string& sprite) {
    if (sprite.empty()) return kPlain;
    // Matches at the start of the name only, so "gun_locked" keeps its own row. "lock" has no
    // underscore, so the inner call goes on to the table and the recursion ends there.
    if (sprite.rfind(kLockPicturePrefix, 0) == 0) return styleOf("lock");
    for (const Style& s : kStyles)
        if (sprite == s.name) return s;
    return kPanel;  // "panel_pause", "panel_over", ... and any other name
}

// Alpha is multiplied too: a 0.92 panel under a 0.5 tint comes out at 0.46.
ImVec4 times(const ImVec4& c, const ImVec4& tint) {
    return ImVec4(c.x * tint.x, c.y * tint.y, c.z * tint.z, c.w * tint.w);
}

ImU32 tinted(const ImVec4& c, const ImVec4& tint) { return ImGui::ColorConvertFloat4ToU32(times(c, tint)); }

/// A filled rectangle with no soft rim: square corners have none to lose, and a rounded one has an
/// outline drawn over its edge next.
void addSolidRect(ImDrawList& list, ImVec2 min, ImVec2 max, ImU32 color, float rounding = 0.0f) {
    SolidFills solid(list);
    list.AddRectFilled(min, max, color, rounding);
}

void gradient(ImDrawList& list, ImVec2 min, ImVec2 max, const Style& s, const ImVec4& tint) {
    ImU32 top = tinted(s.top, tint), bottom = tinted(s.bottom, tint);
    // Compared after tinting and packing to 8 bits, so a backdrop tinted black also takes the
    // cheaper single-colour path.
    if (top != bottom)
        UiGlBackend::addGradientRect(list, min, max, top, top, bottom, bottom);
    else
        addSolidRect(list, min, max, top);  // a veil
}

void drawLock(ImDrawList& list, ImVec2 min, ImVec2 max, const Style& s, const ImVec4& tint) {
    // The shorter side sets the size, so the padlock keeps its proportions in a wide or tall box.
    float w = max.x - min.x, h = max.y - min.y, size = std::min(w, h);
    ImVec2 c((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f);
    ImU32 body = tinted(s.top, tint), shade = tinted(s.bottom, tint);
    // In a 100 by 100 box the body spans x 20 to 80 and y 45 to 88. The ring is centred at y 42
    // with radius 20, and the body, drawn after it, covers its lower part.
    ImVec2 bodyMin(c.x - size * 0.3f, c.y - size * 0.05f), bodyMax(c.x + size * 0.3f, c.y + size * 0.38f);
    list.AddCircle(ImVec2(c.x, c.y - size * 0.08f), size * 0.2f, body, 24, size * 0.07f);
    list.AddRectFilled(bodyMin, bodyMax, body, size * 0.06f);
    list.AddCircleFilled(ImVec2(c.x, c.y + size * 0.14f), size * 0.06f, shade, 12);
}

}  // namespace

bool opaqueGradient(const std::string& sprite, const ImVec4& tint, ImVec4& top, ImVec4& bottom) {
    const Style& s = styleOf(sprite);
    // Only these two shapes fill the box to its square corners; a rounded panel would let what
    // lies beneath show at the corners.
    if (s.shape != Shape::Backdrop && s.shape != Shape::Plain) return false;
    top = times(s.top, tint);
    bottom = times(s.bottom, tint);
    // Both ends must be opaque, since the alpha in between runs from one to the other. The colours
    // are already written when this is false, so callers must not use them then.
    return top.w >= 1.0f && bottom.w >= 1.0f;
}

bool uniformVeil(const std::string& sprite, const ImVec4& tint, ImVec4& color) {
    const Style& s = styleOf(sprite);
    if (s.shape != Shape::Dim) return false;
    // The veil's two colours are equal in the table, so the top one stands for both.
    color = times(s.top, tint);
    return true;
}

void drawSprite(ImDrawList& list, const std::string& sprite, const SpriteBox& box) {
    const Style& s = styleOf(sprite);
    if (s.shape == Shape::Nothing || box.fill <= 0.0f || box.tint.w <= 0.0f) return;
    ImVec2 min = box.min;
    // Only the right edge moves: a box from x 100 to 300 with fill 0.25 ends at 150. A fill above
    // 1 is held at the full width.
    ImVec2 max(box.min.x + (box.max.x - box.min.x) * std::clamp(box.fill, 0.0f, 1.0f), box.max.y);
    ImU32 border = tinted(ImVec4(0.85f, 0.82f, 0.62f, 0.9f), box.tint);
    switch (s.shape) {
        case Shape::Plain:
            addSolidRect(list, min, max, tinted(ImVec4(1, 1, 1, 1), box.tint));
            break;
        case Shape::Dim:
        case Shape::Backdrop:
            gradient(list, min, max, s, box.tint);
            break;
        case Shape::Panel:
            // The fill is the bottom colour alone; the border that follows has the same radius and
            // hides the fill's hard rim.
            addSolidRect(list, min, max, tinted(s.bottom, box.tint), 10 * box.unit);
            list.AddRect(min, max, border, 10 * box.unit, 0, 2 * box.unit);
            break;
        case Shape::Button:
            // One fill and a lit top edge: every covered pixel is drawn once (fill rate is what a
            // software renderer runs short of).
            addSolidRect(list, min, max, tinted(s.bottom, box.tint), 8 * box.unit);
            // Inset by the corner radius, so the line stays on the straight part of the top edge.
            list.AddLine(ImVec2(min.x + 8 * box.unit, min.y + 2 * box.unit),
                         ImVec2(max.x - 8 * box.unit, min.y + 2 * box.unit), tinted(s.top, box.tint), 3 * box.unit);
            list.AddRect(min, max, border, 8 * box.unit, 0, 2 * box.unit);
            break;
        case Shape::Lock:
            // Takes the whole box: a partial fill does not cut the padlock.
            drawLock(list, box.min, box.max, s, box.tint);
            break;
        case Shape::Circle: {
            // Uses the box's own right edge, so a partial fill does not shrink or shift the
            // circle.
            ImVec2 c((min.x + box.max.x) * 0.5f, (min.y + max.y) * 0.5f);
            float r = std::min(box.max.x - min.x, max.y - min.y) * 0.5f;
            list.AddCircleFilled(c, r, tinted(s.top, box.tint), 48);
            break;
        }
        case Shape::Nothing:
            break;
    }
}

}  // namespace o17
