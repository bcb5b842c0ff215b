// SPDX-License-Identifier: MIT
// Implements the game's own look for the library's widgets.
#include "engine/ui_draw/game_widget_style.h"

#include <algorithm>
#include <iterator>

namespace o17 {
namespace {

// The colours of the game's panels and buttons (engine/ui_draw/sprite_styles.cpp).
const ImVec4 kPanel{0.09f, 0.10f, 0.09f, 0.96f};
const ImVec4 kFrame{0.85f, 0.82f, 0.62f, 0.9f};
const ImVec4 kButton{0.22f, 0.26f, 0.15f, 1.0f};
const ImVec4 kButtonHover{0.30f, 0.35f, 0.20f, 1.0f};
const ImVec4 kButtonDown{0.36f, 0.42f, 0.26f, 1.0f};
const ImVec4 kField{0.15f, 0.17f, 0.13f, 1.0f};
const ImVec4 kGold{0.85f, 0.78f, 0.45f, 1.0f};
const ImVec4 kText{1.0f, 1.0f, 1.0f, 1.0f};

struct ColorRule {
    ImGuiCol slot;
    ImVec4 color;
};
const ColorRule kColors[] = {
    {ImGuiCol_WindowBg, kPanel},          {ImGuiCol_Border, kFrame},
    {ImGuiCol_TitleBg, kButton},          {ImGuiCol_TitleBgActive, kButton},
    {ImGuiCol_Button, kButton},           {ImGuiCol_ButtonHovered, kButtonHover},
    {ImGuiCol_ButtonActive, kButtonDown}, {ImGuiCol_FrameBg, kField},
    {ImGuiCol_FrameBgHovered, kButton},   {ImGuiCol_FrameBgActive, kButtonHover},
    {ImGuiCol_SliderGrab, kGold},         {ImGuiCol_SliderGrabActive, kFrame},
    {ImGuiCol_CheckMark, kGold},          {ImGuiCol_Tab, kButton},
    {ImGuiCol_TabHovered, kButtonHover},  {ImGuiCol_TabActive, kButtonDown},
    {ImGuiCol_Header, kButton},           {ImGuiCol_HeaderHovered, kButtonHover},
    {ImGuiCol_HeaderActive, kButtonDown}, {ImGuiCol_Separator, kFrame},
    {ImGuiCol_Text, kText},               {ImGuiCol_PopupBg, kPanel},
    {ImGuiCol_TableRowBgAlt, kField},     {ImGuiCol_ScrollbarGrab, kButton},
};

/// The size of the settings' text, in reference pixels.
constexpr float kTextSize = 22.0f;

}  // namespace

GameWidgetStyle::GameWidgetStyle(ImFont& font, float unit) {
    for (const ColorRule& rule : kColors) ImGui::PushStyleColor(rule.slot, rule.color);
    colors_ = static_cast<int>(std::size(kColors));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 10.0f * unit);
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 8.0f * unit);
    ImGui::PushStyleVar(ImGuiStyleVar_GrabRounding, 8.0f * unit);
    ImGui::PushStyleVar(ImGuiStyleVar_TabRounding, 8.0f * unit);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, std::max(1.0f, 2.0f * unit));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, std::max(1.0f, 1.0f * unit));
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(12.0f * unit, 8.0f * unit));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(12.0f * unit, 10.0f * unit));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(24.0f * unit, 20.0f * unit));
    vars_ = 9;
    // The font's atlas is large (sharp titles): scaled to the settings' text size. The scale takes
    // effect when the font is made current, so it is set first and put back before the pop.
    ImGui::GetIO().FontGlobalScale = kTextSize * unit / font.FontSize;
    ImGui::PushFont(&font);
}

GameWidgetStyle::~GameWidgetStyle() {
    ImGui::GetIO().FontGlobalScale = 1.0f;
    ImGui::PopFont();
    ImGui::PopStyleVar(vars_);
    ImGui::PopStyleColor(colors_);
}

}  // namespace o17
