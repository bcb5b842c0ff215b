#include "engine/ui_draw/controls_help.h"

#include "engine/input_devices/key_bindings.h"

#include <imgui.h>

namespace o17 {
namespace {

const char* const kFixedLines[] = {
    "Look: move the mouse while the mouse look is on (M or the middle button; Esc leaves it)",
    "Move: arrow keys as well",
    "Change weapon: mouse wheel",
    "Game speed: 7 pause, 8 very slow, 9 slow, 0 normal",
    "Controller: left stick move, right stick look, RT fire, LT aim, A jump, B crouch, X reload,",
    "  Y change weapon, LB grenade, RB use, L3 run, R3 melee, Back camera view, Start pause,",
    "  d-pad pick up / drop / lean; in menus the d-pad or stick moves, A presses, B goes back",
    "Touch: the on-screen controls; drag on the free part of the screen to look, pinch to zoom",
};

}  // namespace

void ControlsHelp::bind(TypeBuilder<ControlsHelp>&) {}

std::vector<std::string> ControlsHelp::lines() {
    std::vector<std::string> out;
    for (const KeyBinding& b : KeyBindings::get().bindings()) out.push_back(b.label + ": " + b.key);
    for (const char* l : kFixedLines) out.emplace_back(l);
    return out;
}

void ControlsHelp::draw(Vec2 min, Vec2 max) {
    ImGui::SetNextWindowPos(ImVec2(min.x, min.y));
    ImGui::SetNextWindowSize(ImVec2(max.x - min.x, max.y - min.y));
    ImGui::SetNextWindowBgAlpha(0.8f);
    std::string id = "Controls##" + std::to_string(slot());
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                             ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
    if (ImGui::Begin(id.c_str(), nullptr, flags))
        for (const std::string& l : lines()) ImGui::TextUnformatted(l.c_str());
    ImGui::End();
}

}  // namespace o17
