// SPDX-License-Identifier: MIT
// Marks the privacy terms as not yet accepted when it starts (it sits on the privacy banner).
#pragma once

#include "platform/behaviour.h"

namespace o17 {

class bannerPolicy : public Behaviour {
public:
    void onStart() override;
};

}  // namespace o17
