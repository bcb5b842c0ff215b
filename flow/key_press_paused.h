// SPDX-License-Identifier: MIT
// Number keys that change the time scale: 7 stops time, 8 and 9 slow it, 0 restores it.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"

#include <string>

namespace o17 {

class KeyPressPaused : public Behaviour {
public:
    std::string motionSlow0 = "Alpha7";   ///< time scale 0
    std::string motionSlow1 = "Alpha8";   ///< time scale 0.05
    std::string motionMedium = "Alpha9";  ///< time scale 0.3
    std::string motionFast = "Alpha0";    ///< time scale 1

    void onUpdate() override;

    static void bind(TypeBuilder<KeyPressPaused>& t);
};

}  // namespace o17
