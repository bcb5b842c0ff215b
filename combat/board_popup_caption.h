// SPDX-License-Identifier: MIT
// The caption under the distance board's kill pop-up: it says that the pop-up's "+N" are the board's
// points, not the coins the kill paid (100 to 199, which the coins counter shows). It is up exactly
// while the pop-up is.
#pragma once

#include "combat/score_manager.h"
#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace o17 {

class BoardPopupCaption : public Behaviour {
public:
    Handle<ScoreManager> board;  ///< the board whose pop-up this captions
    ObjectRef caption;           ///< shown while the pop-up is up

    void onUpdate() override;

    static void bind(TypeBuilder<BoardPopupCaption>& t);
};

}  // namespace o17
