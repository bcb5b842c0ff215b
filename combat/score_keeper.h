// SPDX-License-Identifier: MIT
// `scorescript` (scene type): the score keeper of the game scene: shows the stored coin total, counts head shots and
// diamonds.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"
#include "platform/ui.h"

namespace o17 {

class scorescript : public Behaviour {
public:
    Handle<Text> scores;
    int myscore = 0;
    Handle<Text> scores1;
    int myscore1 = 0;
    int headshoottCount = 0;
    Handle<Text> HeadShoots, HeadShoots1, HeadShoots2;
    int Dimaoondscore = 0;  ///< diamonds awarded in this scene
    int Diamonndcurrentscore = 0;
    Handle<Text> DiamondScore, DiamondScore1, DiamondScore2;
    int dimaonds = 0;  ///< the stored diamond total as read back after the last award
    static Handle<scorescript> instance;

    /// One more head shot, shown on the three head-shot labels.
    void Headshots();
    /// The diamond of a coin award: one more in this scene and one more in the stored total.
    void Diamondsadd();

    static void bind(TypeBuilder<scorescript>& t);

    void onStart() override;
    void onUpdate() override;
};

}  // namespace o17
