// SPDX-License-Identifier: MIT
// The level session: the installed outcome and mode rules, called by the rooms that end a level.
#include "common/level_session.h"

namespace o17::level_session {
namespace {
CompleteRule installedComplete = nullptr;
LoseRule installedLose = nullptr;
SurvivalRule installedSurvival = nullptr;
}  // namespace

void setOutcome(CompleteRule complete, LoseRule lose) {
    installedComplete = complete;
    installedLose = lose;
}

void setMode(SurvivalRule isSurvival) { installedSurvival = isSurvival; }

void complete() {
    if (installedComplete) installedComplete();
}

void lose(const std::string& reason) {
    if (installedLose) installedLose(reason);
}

bool isSurvival() { return installedSurvival && installedSurvival(); }

}  // namespace o17::level_session
