// SPDX-License-Identifier: MIT
// `textoffscript` (scene type): a text that goes away by itself 0.8 s after it starts.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace o17 {

class textoffscript : public Behaviour {
public:
    ObjectRef txt;  ///< the text to hide

    static constexpr float kShownFor = 0.8f;

    void onStart() override;
    Routine hideLater();

    static void bind(TypeBuilder<textoffscript>& t);
};

}  // namespace o17
