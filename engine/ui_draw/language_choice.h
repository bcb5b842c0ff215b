// SPDX-License-Identifier: MIT
// The settings' language button: each press shows the game in the next language of the string
// tables and keeps the choice in the settings store ("opt.language"). The game is in English until
// one is chosen, whatever the system's locale.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace o17 {

class LanguageChoice : public Component {
public:
    static constexpr const char* kStoreKey = "opt.language";

    /// Shows the game in the stored language (English when none is stored).
    static void applyStored();
    void Next();

    static void bind(TypeBuilder<LanguageChoice>& t);
};

}  // namespace o17
