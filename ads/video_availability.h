// SPDX-License-Identifier: MIT
// Tells on the revive offer that no video can be shown now (a desktop has no ad network, a phone
// may be offline or have none loaded): its text label shows `missingText` while the placement is not
// ready and nothing once it is. The offer itself stays as it is: WATCH then does nothing.
#pragma once

#include "platform/behaviour.h"
#include "platform/reflection.h"

#include <string>

namespace o17 {

class VideoAvailability : public Behaviour {
public:
    std::string placement = "rewardedVideo";
    std::string missingText = "No video is available right now.";

    void onUpdate() override;

    static void bind(TypeBuilder<VideoAvailability>& t);
};

}  // namespace o17
