// SPDX-License-Identifier: MIT
// `ScoreScriptNew` (scene type): the NPC score keeper: the coin award for each NPC soldier that dies, and the
// head-shot banner.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"
#include "platform/ui.h"

#include <vector>

namespace o17 {

class ScoreScriptNew : public Behaviour {
public:
    std::vector<ObjectRef> scoreobjects;  ///< reward markers, one shown at a time
    int curentindex = 0;
    int score = 0;  ///< stored "score", reread every frame
    int currentscore = 0;
    Handle<Text> textScore;
    ObjectRef HeadShootss;  ///< the head-shot banner
    static Handle<ScoreScriptNew> instance;

    /// The coin award: another score object shown, then `Coinsadd`.
    void NewRandomObject();
    /// 100 to 199 coins onto the stored total and one diamond.
    void Coinsadd();
    /// Shows the head-shot banner (it stays up).
    void HeadShots();

    static void bind(TypeBuilder<ScoreScriptNew>& t);

    void onStart() override;
    void onUpdate() override;
};

}  // namespace o17
