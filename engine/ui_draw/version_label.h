// SPDX-License-Identifier: MIT
// A text that names the game's version ("Version 0.1.0"), as the build's project() gives it.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"

namespace o17 {

class VersionLabel : public Behaviour {
public:
    void onStart() override;

    static void bind(TypeBuilder<VersionLabel>& t);
};

}  // namespace o17
