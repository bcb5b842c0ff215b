// SPDX-License-Identifier: MIT
// The debug view's lines and labels (`platform/debug_draw.h`), projected onto the screen with the
// 3D view's camera and drawn over the 3D view, under the UI.
#include "engine/ui_draw/ui_drawer.h"

#include "engine/core/debug_draw.h"
#include "engine/ui_draw/ui_text.h"
#include "platform/ui.h"

#include <imgui.h>

namespace o17 {
namespace {

/// Points closer to the eye than this (in clip space w) are cut off the line.
constexpr float kNearW = 0.05f;
constexpr float kLineThickness = 2.0f;
constexpr float kLabelSize = 16.0f;

ImU32 colorOf(const Vec4& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.x, c.y, c.z, c.w)); }

}  // namespace

void UiDrawer::drawDebug(const Mat4& viewProjection) {
    if (!DebugDraw::active()) return;
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    auto toScreen = [&](const Vec4& clip) {
        return toImGui((clip.x / clip.w * 0.5f + 0.5f) * w, (clip.y / clip.w * 0.5f + 0.5f) * h);
    };
    for (const DebugDraw::Line& l : DebugDraw::lines()) {
        Vec4 a = viewProjection * Vec4(l.a, 1.0f), b = viewProjection * Vec4(l.b, 1.0f);
        if (a.w < kNearW && b.w < kNearW) continue;
        // A line running behind the eye is cut where it crosses the near limit.
        if (a.w < kNearW) a = b + (a - b) * ((b.w - kNearW) / (b.w - a.w));
        if (b.w < kNearW) b = a + (b - a) * ((a.w - kNearW) / (a.w - b.w));
        list.AddLine(toScreen(a), toScreen(b), colorOf(l.color), kLineThickness);
    }
    ImFont& font = fontFor(kLabelSize);
    for (const DebugDraw::Label& l : DebugDraw::labels()) {
        Vec4 at = viewProjection * Vec4(l.at, 1.0f);
        if (at.w < kNearW) continue;
        drawTextLine(list, font, kLabelSize, toScreen(at), colorOf(l.color), l.text.c_str());
    }
}

}  // namespace o17
