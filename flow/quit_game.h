// SPDX-License-Identifier: MIT
// Leaving the game from the main menu on a desktop: the Quit button (Escape presses it) asks
// "Quit the game?", and the answer quits at the end of the frame, progress saved as at any frame's
// end. Where there is nothing to quit to (a phone, the scenarios) the button hides itself.
#pragma once

#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/reflection.h"

namespace o17 {

class QuitGame : public Behaviour {
public:
    /// The question with its two answers; switched on by `Ask`, off by `Stay`.
    ObjectRef confirmPanel;

    void Ask();
    void Stay();
    void Quit();

    void onStart() override;

    static void bind(TypeBuilder<QuitGame>& t);
};

}  // namespace o17
