#include "engine/ui_draw/controls_help.h"

#include "engine/config/string_tables.h"
#include "engine/settings/key_bindings.h"

namespace o17 {
namespace {

const char* const kFixedLines[] = {
    "Mouse look: M or the middle button (Esc leaves it)",
    "Move: arrow keys as well",
    "Change weapon: mouse wheel",
    "Game speed: 7 pause, 8 very slow, 9 slow, 0 normal",
    "Controller: left stick move, right stick look",
    "RT fire, LT aim, A jump, B crouch, X reload",
    "Y change weapon, LB grenade, RB use",
    "L3 run, R3 melee, Back camera view, Start pause",
    "D-pad: pick up, drop, lean",
    "Menus: d-pad or stick moves, A presses, B back",
    "Touch: drag the free screen to look, pinch to zoom",
};

}  // namespace

void ControlsHelp::bind(TypeBuilder<ControlsHelp>&) {}

std::vector<std::string> ControlsHelp::lines() {
    std::vector<std::string> out;
    for (const KeyBinding& b : KeyBindings::get().bindings()) out.push_back(Strings::shown(b.label) + ": " + b.key);
    for (const char* l : kFixedLines) out.emplace_back(l);
    return out;
}

}  // namespace o17
