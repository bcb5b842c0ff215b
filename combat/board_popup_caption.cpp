// SPDX-License-Identifier: MIT
// BoardPopupCaption: the caption of the distance board's kill pop-up.
#include "combat/board_popup_caption.h"

namespace o17 {

void BoardPopupCaption::onUpdate() {
    ScoreManager* shown = board.get();
    bool up = shown && shown->showdistance;
    // Switched only when the pop-up comes or goes: a still caption costs the layout nothing.
    if (GameObject* text = caption.get(); text && text->activeSelf() != up) text->setActive(up);
}

void BoardPopupCaption::bind(TypeBuilder<BoardPopupCaption>& t) {
    t.field("board", &BoardPopupCaption::board).field("caption", &BoardPopupCaption::caption);
}

}  // namespace o17
