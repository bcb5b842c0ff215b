// SPDX-License-Identifier: MIT
// The main menu's Quit button and its question.
#include "flow/quit_game.h"

#include "common/scene_switch.h"
#include "platform/device.h"

namespace o17 {

// Ask shows confirmPanel; Stay and Quit both hide it, and Quit then requests the exit. Where the
// device cannot quit, onStart switches off this component's own object, so the question is not
// offered there.
void QuitGame::onStart() {
    if (!Device::canQuit()) gameObject()->setActive(false);
}

void QuitGame::Ask() { switchObject(confirmPanel, true); }

void QuitGame::Stay() { switchObject(confirmPanel, false); }

void QuitGame::Quit() {
    switchObject(confirmPanel, false);
    Device::requestQuit();
}

void QuitGame::bind(TypeBuilder<QuitGame>& t) {
    t.field("confirmPanel", &QuitGame::confirmPanel)
        .op("Ask", &QuitGame::Ask)
        .op("Stay", &QuitGame::Stay)
        .op("Quit", &QuitGame::Quit);
}

}  // namespace o17
