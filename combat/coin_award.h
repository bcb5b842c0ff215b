// SPDX-License-Identifier: MIT
// The coin award that every paying kill goes through: one score object shown, 100 to 199 coins added
// to the stored "score" and one diamond.
#pragma once

#include "platform/object.h"
#include "platform/ui.h"

#include <vector>

namespace o17::coin_award {

/// Hides the score object shown last and shows a random one in its place; `curentindex` follows.
/// An empty list, or an entry the scene left unset, skips its part.
void showRandomScoreObject(std::vector<ObjectRef>& scoreobjects, int& curentindex);

/// Adds 100 to 199 coins to the stored total (mirrored in `score` and shown on `textScore`), with
/// `currentscore` holding the amount while it is applied, then gives the diamond of the award.
void addCoins(int& score, int& currentscore, const Handle<Text>& textScore);

}  // namespace o17::coin_award
