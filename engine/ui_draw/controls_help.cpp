// SPDX-License-Identifier: MIT
// Implements the help panel's list of controls: keyboard and mouse, controller and touch.
#include "engine/ui_draw/controls_help.h"

#include "engine/config/string_tables.h"
#include "engine/settings/key_bindings.h"

namespace o17 {
namespace {

const char* const kKeyLines[] = {
    "Move: arrow keys as well",
    "Change weapon: mouse wheel",
    "Game speed: 7 pause, 8 very slow, 9 slow, 0 normal",
    "Controller: left stick move, right stick look, Start pause",
};
const char* const kLastLines[] = {
    "Menus: d-pad or stick moves, A presses, B back",
    "Touch: drag the free screen to look, pinch to zoom",
};
/// The controller's bindings go this many to a line.
constexpr int kPadBindingsPerLine = 4;

/// "RT Fire, LT Aim (zoom), X Reload, A Jump": the controller bindings in force.
std::vector<std::string> padLines() {
    std::vector<std::string> lines;
    int onLine = 0;
    for (const KeyBinding& b : KeyBindings::get().bindings()) {
        if (b.pad.empty()) continue;
        std::string item = KeyBindings::padButtonLabel(b.pad) + " " + Strings::shown(b.label);
        if (onLine == 0)
            lines.push_back(item);
        else
            lines.back() += ", " + item;
        onLine = (onLine + 1) % kPadBindingsPerLine;
    }
    return lines;
}

}  // namespace

void ControlsHelp::bind(TypeBuilder<ControlsHelp>&) {}

std::vector<std::string> ControlsHelp::lines() {
    std::vector<std::string> out;
    for (const KeyBinding& b : KeyBindings::get().bindings()) out.push_back(Strings::shown(b.label) + ": " + b.key);
    for (const char* l : kKeyLines) out.emplace_back(l);
    for (std::string& l : padLines()) out.push_back(std::move(l));
    for (const char* l : kLastLines) out.emplace_back(l);
    return out;
}

}  // namespace o17
