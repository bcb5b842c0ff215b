// SPDX-License-Identifier: MIT
// `scorescript`: the game scene's score keeper.
#include "combat/score_keeper.h"

#include "common/scene_switch.h"
#include "common/stored_keys.h"
#include "platform/math.h"
#include "platform/random.h"
#include "platform/store.h"

namespace o17 {

// Shows the stored coin total on two labels and keeps the head-shot and diamond counts, each on
// three labels. Coins are only read here: every frame copies the stored value to the screen. Head
// shots and diamonds change only when `Headshots` or `Diamondsadd` is called, and their labels are
// rewritten in that same call. Other code reaches the keeper through `instance`, which is set in
// `onStart`.
Handle<scorescript> scorescript::instance;

void scorescript::bind(TypeBuilder<scorescript>& t) {
    t.field("scores", &scorescript::scores)
        .state("myscore", &scorescript::myscore)
        .field("scores1", &scorescript::scores1)
        .state("myscore1", &scorescript::myscore1)
        .state("headshoottCount", &scorescript::headshoottCount)
        .field("HeadShoots", &scorescript::HeadShoots)
        .field("HeadShoots1", &scorescript::HeadShoots1)
        .field("HeadShoots2", &scorescript::HeadShoots2)
        .state("Dimaoondscore", &scorescript::Dimaoondscore)
        .state("Diamonndcurrentscore", &scorescript::Diamonndcurrentscore)
        .field("DiamondScore", &scorescript::DiamondScore)
        .field("DiamondScore1", &scorescript::DiamondScore1)
        .field("DiamondScore2", &scorescript::DiamondScore2)
        .state("dimaonds", &scorescript::dimaonds)
        .field("instance", &scorescript::instance)
        .op("Headshots", &scorescript::Headshots)
        .op("Diamondsadd", &scorescript::Diamondsadd);
}

void scorescript::onStart() {
    instance = this;
    // Runs one update at once, so the coin labels are filled at the start.
    onUpdate();
}

void scorescript::onUpdate() {
    myscore = Store::getInt(keys::kScore);
    showText(scores, std::to_string(myscore));
    myscore1 = Store::getInt(keys::kScore);
    showText(scores1, std::to_string(myscore));
}

// The count lives in this object alone and is not written to `Store`, unlike the diamonds.
void scorescript::Headshots() {
    headshoottCount += 1;
    for (const Handle<Text>& label : {HeadShoots, HeadShoots1, HeadShoots2})
        showText(label, std::to_string(headshoottCount));
}

// Keeps two tallies: with 40 diamonds stored and an award of 1, `Dimaoondscore` goes from 0 to 1
// while the store and the labels go to 41.
void scorescript::Diamondsadd() {
    int d = Random::range(1, 2);
    Dimaoondscore = math::addSaturated(Dimaoondscore, d);
    Diamonndcurrentscore = d;
    // Each award adds to the player's stored total, so diamonds build up across levels and replays.
    Store::setInt(keys::kDiamond, math::addSaturated(Store::getInt(keys::kDiamond), d));
    // Read back from the store, so the labels show the lifetime total and not this scene's tally.
    dimaonds = Store::getInt(keys::kDiamond);
    for (const Handle<Text>& label : {DiamondScore, DiamondScore1, DiamondScore2})
        showText(label, std::to_string(dimaonds));
    // Holds the award only while this call runs; between calls it is 0.
    Diamonndcurrentscore = 0;
}

}  // namespace o17
