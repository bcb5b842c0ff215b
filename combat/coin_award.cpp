// SPDX-License-Identifier: MIT
// The coin award of a paying kill.
#include "combat/coin_award.h"

#include "combat/score_keeper.h"
#include "common/scene_switch.h"
#include "common/stored_keys.h"
#include "platform/math.h"
#include "platform/random.h"
#include "platform/store.h"

namespace o17::coin_award {

void showRandomScoreObject(std::vector<ObjectRef>& scoreobjects, int& curentindex) {
    if (scoreobjects.empty()) return;
    int count = static_cast<int>(scoreobjects.size());
    int next = Random::range(0, count);
    // An index outside the list hides nothing. Hiding comes before showing, so an entry drawn
    // twice in a row ends up visible.
    if (curentindex >= 0 && curentindex < count)
        if (GameObject* shown = scoreobjects[static_cast<size_t>(curentindex)].get()) shown->setActive(false);
    curentindex = next;
    if (GameObject* picked = scoreobjects[static_cast<size_t>(next)].get()) picked->setActive(true);
}

void addCoins(int& score, int& currentscore, const Handle<Text>& textScore) {
    int coins = Random::range(100, 200);
    // The stored total as it is now, so that two awards in one frame both count.
    score = math::addSaturated(Store::getInt(keys::kScore), coins);
    currentscore = coins;
    showText(textScore, std::to_string(score));
    Store::setInt(keys::kScore, score);
    currentscore = 0;
    if (scorescript* keeper = scorescript::instance.get()) keeper->Diamondsadd();
}

}  // namespace o17::coin_award
