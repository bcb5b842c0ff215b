// SPDX-License-Identifier: MIT
// `ScoreScriptNew`: the NPC score keeper's coin award and head-shot banner.
#include "combat/npc_score_keeper.h"

#include "combat/coin_award.h"
#include "common/scene_switch.h"
#include "common/stored_keys.h"
#include "platform/store.h"

namespace o17 {

// Shows the stored coin total on a label by rereading it every frame, and hands awards to
// `coin_award` along with its own score fields and label. Other code reaches the keeper through
// `instance`, which is set at start.
Handle<ScoreScriptNew> ScoreScriptNew::instance;

void ScoreScriptNew::bind(TypeBuilder<ScoreScriptNew>& t) {
    t.field("scoreobjects", &ScoreScriptNew::scoreobjects)
        .state("curentindex", &ScoreScriptNew::curentindex)
        .state("score", &ScoreScriptNew::score)
        .state("currentscore", &ScoreScriptNew::currentscore)
        .field("textScore", &ScoreScriptNew::textScore)
        .field("HeadShootss", &ScoreScriptNew::HeadShootss)
        .field("instance", &ScoreScriptNew::instance)
        .op("NewRandomObject", &ScoreScriptNew::NewRandomObject)
        .op("Coinsadd", &ScoreScriptNew::Coinsadd)
        .op("HeadShots", &ScoreScriptNew::HeadShots);
}

void ScoreScriptNew::onStart() {
    instance = this;
    // Fills `score` and the label right away instead of leaving them at their initial values until
    // the next update.
    onUpdate();
}

void ScoreScriptNew::onUpdate() {
    // Overwrites `score` each frame, so a change to the field that is not also stored is lost
    // here.
    score = Store::getInt(keys::kScore);
    showText(textScore, std::to_string(score));
}

void ScoreScriptNew::NewRandomObject() {
    coin_award::showRandomScoreObject(scoreobjects, curentindex);
    Coinsadd();
}

void ScoreScriptNew::Coinsadd() { coin_award::addCoins(score, currentscore, textScore); }

void ScoreScriptNew::HeadShots() {
    // This class only switches the banner on, and an unset or removed banner is skipped.
    if (GameObject* banner = HeadShootss.get()) banner->setActive(true);
}

}  // namespace o17
