// SPDX-License-Identifier: MIT
// The distance score board of the sniper levels.
#include "combat/score_manager.h"

#include "platform/time.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace o17 {
namespace {

// Turns sniper kills into points and draws the result as a score board. `AddScore` is the entry:
// it multiplies the base points by `distanceFactor` and `rangeBonus`, updates the total and the
// best distance, and starts the pop-up by setting `showdistance` and `timeTemp`. `onUpdate` ends
// the pop-up once its time is over, and `onGUI` only draws what the other two left in the fields.
constexpr float kPopupSeconds = 3.0f;
const Vec4 kBlack{0, 0, 0, 1};

/// Whole metres of a distance, as the board writes them.
std::string wholeMetres(float distance) { return std::to_string(static_cast<long long>(std::floor(distance))); }

}  // namespace

void ScoreManager::bind(TypeBuilder<ScoreManager>& t) {
    t.field("skin", &ScoreManager::skin)
        .state("Score", &ScoreManager::Score)
        .state("BestDistance", &ScoreManager::BestDistance)
        .state("lastestDistance", &ScoreManager::lastestDistance)
        .state("timeTemp", &ScoreManager::timeTemp)
        .state("showdistance", &ScoreManager::showdistance)
        .state("scorePlus", &ScoreManager::scorePlus)
        .op("AddScore", &ScoreManager::AddScore);
}

void ScoreManager::onStart() {
    Score = 0;
    BestDistance = 0.0f;
}

// A kill at 625 m gives 62.5 tens, cut to 62, plus one: 63. The upper clamp stops at `INT_MAX - 1`
// so that adding one cannot overflow, and clamping comes before the cast because an out-of-range
// double has no defined int value.
int ScoreManager::distanceFactor(float distance) {
    double tens = std::trunc(static_cast<double>(distance) * 0.1);
    return static_cast<int>(std::clamp(tens, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX - 1))) + 1;
}

// Tested from the farthest limit down, since 1600 m passes all three tests. The limits are
// exclusive: exactly 500 m still gives 1.
int ScoreManager::rangeBonus(float distance) {
    if (distance > 1500.0f) return 10;
    if (distance > 1000.0f) return 5;
    if (distance > 500.0f) return 2;
    return 1;
}

// For example, 10 base points at 625 m give 10 * 63 * 2 = 1260.
void ScoreManager::AddScore(int score, float distance) {
    lastestDistance = distance;
    long long points = static_cast<long long>(score) * distanceFactor(distance) * rangeBonus(distance);
    // A board total beyond the int range (absurd distances) stays at the largest value.
    scorePlus = static_cast<int>(std::clamp<long long>(points, INT_MIN, INT_MAX));
    // Summed as `long long` and then clamped, so a total near `INT_MAX` stays there and does not
    // wrap to a negative score.
    Score = static_cast<int>(std::clamp<long long>(static_cast<long long>(Score) + scorePlus, INT_MIN, INT_MAX));
    if (BestDistance < distance) BestDistance = distance;
    showdistance = true;
    timeTemp = Time::time();
}

void ScoreManager::onUpdate() {
    // A new kill during the pop-up moves `timeTemp` forward, so the three seconds count from the
    // latest kill.
    if (showdistance && Time::time() >= timeTemp + kPopupSeconds) showdistance = false;
}

void ScoreManager::onGUI() {
    // Size and alignment are set again on each pass because `labelStyle_` keeps the values of the
    // last label drawn, which may be the centred pop-up.
    labelStyle_.fontSize = 35;
    labelStyle_.color = kBlack;
    labelStyle_.alignment = static_cast<int>(TextAlign::MiddleLeft);
    Gui::label({20, 20, 300, 40}, "SCORE " + std::to_string(Score), labelStyle_);
    labelStyle_.fontSize = 20;
    Gui::label({20, 60, 300, 40}, "BEST " + wholeMetres(BestDistance) + " M.", labelStyle_);
    if (!showdistance) return;
    labelStyle_.fontSize = 35;
    labelStyle_.alignment = static_cast<int>(TextAlign::MiddleCenter);
    // Half the box size is taken off the screen centre: at 1920 x 1080 the 300 x 100 box starts at
    // (810, 490).
    GuiRect popup{static_cast<float>(Screen::width()) * 0.5f - 150.0f,
                  static_cast<float>(Screen::height()) * 0.5f - 50.0f, 300, 100};
    Gui::label(popup, wholeMetres(lastestDistance) + " M.\n+" + std::to_string(scorePlus), labelStyle_);
}

}  // namespace o17
