// SPDX-License-Identifier: MIT
// The "reset layout" button of a customisation panel: forgets the stored places of the controls
// (and nothing else) and puts the controls back where the scenes place them, at once.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace o17 {

class ControlLayoutReset : public Behaviour {
public:
    void ResetLayout();

    static void bind(TypeBuilder<ControlLayoutReset>& t);
};

}  // namespace o17
